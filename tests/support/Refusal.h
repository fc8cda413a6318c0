#pragma once

#include "platform/base/Error.h"

#include <functional>
#include <string>

/// The message with which the action is refused, or "(accepted)" when it goes through.
inline std::string refusal(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.message().toStdString();
    }
    return "(accepted)";
}
