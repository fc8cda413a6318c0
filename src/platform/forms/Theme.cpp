#include "platform/forms/Theme.h"

#include "platform/base/Colour.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>

#include <array>

namespace forms {

namespace {

QPalette palette();

/// Fusion, with even spacing and quieter groups.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    QPalette standardPalette() const override { return palette(); }

    /// The application's palette is ours, given as the style's own rather than set by the program: a palette set
    /// on the application marks its colours as chosen, and then every widget gets a copy of it to itself, which
    /// Fusion names its pixmaps by in Qt's pixmap cache, so that each new window's buttons, arrows and headers
    /// leave new names behind there. The style's palette is one, shared by every widget that sets none of its own.
    void polish(QPalette& colours) override
    {
        colours = palette();
        colours.setResolveMask(0);
    }
    using QProxyStyle::polish;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing: return spacing;
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin: return margin;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        switch (hint) {
        case SH_GroupBox_TextLabelColor: return int(colours::accent.rgba());
        case SH_ComboBox_Popup: return false;
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameGroupBox)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(colours::line);
        painter->setBrush(QColor(0xFB, 0xFC, 0xFD));
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter->restore();
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !group)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        QStyleOptionGroupBox titled = *group;
        titled.palette.setColor(QPalette::Active, QPalette::WindowText, colours::accent);
        titled.palette.setColor(QPalette::Inactive, QPalette::WindowText, colours::accent);
        painter->save();
        painter->setFont(bold(painter->font()));
        QProxyStyle::drawComplexControl(control, &titled, painter, widget);
        painter->restore();
    }

    /// A group's title sits inside its frame.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const QRect usual = QProxyStyle::subControlRect(control, option, part, widget);
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !group)
            return usual;
        switch (part) {
        case SC_GroupBoxFrame: return option->rect;
        case SC_GroupBoxCheckBox: return usual.translated(margin, 4);
        case SC_GroupBoxLabel: return usual.translated(margin, 4).adjusted(0, 0, usual.width() / 4, 0);
        default: return group->text.isEmpty() ? option->rect : usual;
        }
    }

    /// The buttons of a window's title bar are the same icons for every window. Fusion makes them anew each time a
    /// title bar is painted, and each new icon's pixmaps get new names in Qt's pixmap cache, which keeps every name.
    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option, const QWidget* widget) const override
    {
        if (picture > SP_TitleBarContextHelpButton)
            return QProxyStyle::standardIcon(picture, option, widget);
        QIcon& kept = m_titleBarIcons[picture];
        if (kept.isNull())
            kept = QProxyStyle::standardIcon(picture, option, widget);
        return kept;
    }

private:
    mutable std::array<QIcon, SP_TitleBarContextHelpButton + 1> m_titleBarIcons;

    static QFont bold(QFont font)
    {
        font.setBold(true);
        return font;
    }
};

QPalette palette()
{
    QPalette palette(QColor(0xF0, 0xF3, 0xF6), colours::window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, colours::text);
        palette.setColor(QPalette::Disabled, role, QColor(0x8A, 0x94, 0xA0));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, colours::window);
    palette.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF9, 0xFB));
    palette.setColor(QPalette::Mid, colours::line);
    palette.setColor(QPalette::Highlight, colours::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, colours::accent);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x94, 0xA0));
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    return palette;
}

}  // namespace

void applyTheme()
{
    QApplication::setStyle(new Style);
    QFont font("Liberation Sans");
    font.setPixelSize(13);
    QApplication::setFont(font);

    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setThemeName("breeze");

    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    auto* qtTexts = new QTranslator(qApp);
    if (qtTexts->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
}

QIcon icon(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (!name.startsWith(u':'))
        return QIcon::fromTheme(name);
    // One icon for each of ours: an icon made anew gives its pixmaps new names in Qt's pixmap cache, which keeps
    // every name it was given, so each new window would leave its own behind.
    static QHash<QString, QIcon> ours;
    auto found = ours.find(name);
    if (found == ours.end())
        found = ours.insert(name, QIcon(name));
    return *found;
}

QColor colour(qint64 stored)
{
    return QColor::fromRgb(swapRedAndBlue(quint32(stored)));
}

int storedColour(const QColor& colour)
{
    return int(swapRedAndBlue(colour.rgb()));
}

int charactersWide(const QWidget* widget, int characters)
{
    return widget->fontMetrics().horizontalAdvance(u'0') * characters;
}

}  // namespace forms
