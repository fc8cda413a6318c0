#pragma once

#include "platform/richtext/rtf/Content.h"
#include "platform/richtext/rtf/Tokenizer.h"

/// The control words that set formats. Each function is false for a word that is not of its kind, and keeps absurd
/// measures within what can be laid out.
namespace richtext::rtf {

/// The colour table; an invalid colour is "automatic".
using Colours = QList<QColor>;

struct ParagraphState {
    QTextBlockFormat format;
    std::optional<ListItem> item;
    int listLevel = 0;
    int lineSpacing = 0;
    bool inTable = false;
    QTextOption::TabType nextTab = QTextOption::LeftTab;
};

struct RowState {
    std::vector<CellShape> shapes;
    CellShape next;
    int left = 0;
    bool inCellBorder = false;
};

bool applyCharacterWord(const Token& word, const Colours& colours, QTextCharFormat& format);
bool applyParagraphWord(const Token& word, const Colours& colours, ParagraphState& paragraph);
bool applyRowWord(const Token& word, const Colours& colours, RowState& row);

/// Makes `format` a link or a merge item, when that is what a field's instruction says.
void applyFieldInstruction(const QString& instruction, QTextCharFormat& format);

/// The kind of list whose first mark is written as `mark`: "1.", "a)", a bullet.
QTextListFormat::Style listStyleOf(const QString& mark);

}  // namespace richtext::rtf
