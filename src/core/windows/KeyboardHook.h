#pragma once

#include <QObject>

namespace core {

/// While it lives, in every window: Enter moves on from a data-entry control, as Tab does, unless the control has
/// the property "keepsEnter"; and the keypad's decimal key types a comma in a control whose property "tag" is -1.
class KeyboardHook : public QObject {
public:
    KeyboardHook();

    bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace core
