#pragma once

#include <optional>
#include <string_view>

namespace richtext::rtf {

struct Token {
    enum Kind {
        End,
        Open,
        Close,
        Word,    ///< A control word or symbol: `text` is its name.
        Text,    ///< Bytes in the current code page.
        Byte,    ///< One escaped byte, in `number`.
        Binary,  ///< The raw bytes after \bin.
    };

    Kind kind = End;
    std::string_view text;
    std::optional<int> number;
};

/// Cuts RTF into tokens. Whatever the input, each call consumes at least a byte until the end.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view input) : m_rest(input) {}

    Token next();

private:
    Token control();
    std::optional<int> number();
    std::string_view take(size_t count);

    std::string_view m_rest;
};

}  // namespace richtext::rtf
