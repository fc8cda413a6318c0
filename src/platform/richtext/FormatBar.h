#pragma once

#include <QToolBar>

class QTextCharFormat;

namespace richtext {

class RichEdit;

/// The buttons of an editor. They follow its caret, and those that change the text do nothing while it is read-only.
class FormatBar : public QToolBar {
    Q_OBJECT

public:
    enum Group {
        Clipboard = 0x01,
        History = 0x02,
        Font = 0x04,
        Emphasis = 0x08,
        Colours = 0x10,
        Paragraph = 0x20,
        Objects = 0x40,  ///< Links and pictures.
        Everything = 0x7F,
    };

    explicit FormatBar(RichEdit* editor, int groups = Everything, QWidget* parent = nullptr);

private:
    QAction* add(const char* icon, const QString& text, const QKeySequence& keys, std::function<void()> run,
                 std::function<bool()> checked = {});
    void addClipboard();
    void addEmphasis();
    void addParagraph();
    void setCharacters(int property, const QVariant& value);
    void chooseFont();
    void chooseColour(int property);
    void editLink();
    void choosePicture();
    void followCaret();

    RichEdit* m_editor;
    std::vector<std::pair<QAction*, std::function<bool()>>> m_switches;
};

}  // namespace richtext
