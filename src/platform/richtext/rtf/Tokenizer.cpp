/*
 * Splits RTF bytes into braces, control words, text, escaped bytes and raw \bin data without
 * copying them, so the input must outlive the tokens. next() picks the token by its first
 * character and hands what follows a backslash to control(). take() is what moves m_rest forward,
 * and it stops at the end of the input whatever count it is given.
 */
#include "platform/richtext/rtf/Tokenizer.h"

#include <algorithm>
#include <charconv>

namespace richtext::rtf {
namespace {

/// Larger numbers mean nothing in RTF, and this leaves room to add them up.
constexpr long long largestNumber = 100'000'000;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

Token Tokenizer::next()
{
    take(m_rest.find_first_not_of("\r\n"));
    if (m_rest.empty())
        return {};
    switch (m_rest.front()) {
    case '{': return {Token::Open, take(1)};
    case '}': return {Token::Close, take(1)};
    case '\\': take(1); return control();
    default: return {Token::Text, take(m_rest.find_first_of("{}\\\r\n"))};
    }
}

Token Tokenizer::control()
{
    if (m_rest.empty())
        return {};
    if (!isLetter(m_rest.front())) {
        const std::string_view symbol = take(1);
        if (symbol == "\r" || symbol == "\n")
            return {Token::Word, "par"};
        if (symbol == "\\" || symbol == "{" || symbol == "}")
            return {Token::Byte, symbol, symbol.front()};
        if (symbol != "'")
            return {Token::Word, symbol};
        // Without a hex digit from_chars() leaves byte as it is: \'zz gives "?" and zz stays as
        // text.
        unsigned byte = '?';
        const char* digits = m_rest.data();
        take(std::from_chars(digits, digits + std::min<size_t>(2, m_rest.size()), byte, 16).ptr - digits);
        return {Token::Byte, symbol, int(byte)};
    }

    const std::string_view name = take(std::ranges::find_if_not(m_rest, isLetter) - m_rest.begin());
    const std::optional<int> value = number();
    // One space belongs to the word and is dropped; after \bin the data starts right behind it,
    // and braces in it are not tokens.
    if (m_rest.starts_with(' '))
        take(1);
    if (name == "bin")
        return {Token::Binary, take(std::max(0, value.value_or(0)))};
    return {Token::Word, name, value};
}

std::optional<int> Tokenizer::number()
{
    const bool negative = m_rest.size() > 1 && m_rest[0] == '-' && isDigit(m_rest[1]);
    take(negative);
    if (m_rest.empty() || !isDigit(m_rest.front()))
        return {};
    // The cap is applied at each digit, so value * 10 cannot overflow and the result fits an int.
    long long value = 0;
    while (!m_rest.empty() && isDigit(m_rest.front()))
        value = std::min(largestNumber, value * 10 + (take(1).front() - '0'));
    return int(negative ? -value : value);
}

std::string_view Tokenizer::take(size_t count)
{
    const std::string_view taken = m_rest.substr(0, count);
    m_rest.remove_prefix(taken.size());
    return taken;
}

}  // namespace richtext::rtf
