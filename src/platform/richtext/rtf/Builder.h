#pragma once

#include "platform/richtext/rtf/Content.h"

class QTextCursor;

namespace richtext::rtf {

/// Lays the content into the empty paragraph where the cursor stands.
void build(const Content& content, QTextCursor& cursor);

}  // namespace richtext::rtf
