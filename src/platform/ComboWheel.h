#pragma once

class QComboBox;
class QAbstractSpinBox;
class QWidget;

// The wheel over a closed drop-down list steps it only while it has the focus, and then to the
// neighbour of the entry it shows; a pointer passing over any other list changes no value, and
// the notch goes on to the controls around it. A date box or a spin box takes the notch by the
// same rule: focused, it steps the part of its value under the pointer as it always did;
// otherwise the notch goes on, and the box takes no focus from it. So does a tab strip. Spin
// arrows (UpDown) ask ValueTakesWheel themselves. Installed once for the whole program.
void InstallComboWheelRule();

// Whether a notch over the list is the list's own: enabled, focused and closed.
bool ComboTakesWheel(const QComboBox* combo);
// Whether a notch over the date or spin box is the box's own: enabled and focused.
bool SpinTakesWheel(const QAbstractSpinBox* box);
// The same for any other control that holds a value: enabled, and the focus on it or a part of it.
bool ValueTakesWheel(const QWidget* control);
