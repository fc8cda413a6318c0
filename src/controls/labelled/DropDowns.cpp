/*
 * Opens a calendar, a list or a calculator in a pop-up by a field and reports the choice through a
 * callback. Each drop function builds its contents, connects them to the callback and hands them
 * to Popup::drop(), which places and shows them. The calendar and the list close before they
 * report, while the calculator reports after each key and closes on "=". Calculator holds the
 * arithmetic and knows nothing of widgets.
 */
#include "controls/labelled/DropDowns.h"

#include "controls/labelled/Colours.h"
#include "core/messages/UConstOrvo.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QTextCharFormat>

namespace controls {

using namespace forms;

namespace {

class Popup : public QFrame {
public:
    explicit Popup(QWidget& field) : QFrame(&field, Qt::Popup)
    {
        setObjectName("dropDown");
        setAttribute(Qt::WA_DeleteOnClose);
        // The click that closes the pop-up is not passed on, so clicking the field's button again
        // closes it rather than opening a new one.
        setAttribute(Qt::WA_NoMouseReplay);
        setFrameStyle(QFrame::StyledPanel);
        QPalette accented = palette();
        accented.setColor(QPalette::Highlight, clVoraNou);
        setPalette(accented);
    }

    /// Under the field, or above it when there is no room.
    void drop(const Item& contents, QWidget* focused)
    {
        contents.attachTo(this, 2);
        adjustSize();
        const QWidget& field = *parentWidget();
        const QRect room = field.screen()->availableGeometry();
        QPoint corner = field.mapToGlobal(QPoint(0, field.height()));
        // With a field 24 high, its lower edge at 1000, a pop-up of 200 and a screen ending at
        // 1079, 1200 is too low, so the top moves up by 224 to 776 and the pop-up ends where the
        // field starts.
        if (corner.y() + height() > room.bottom())
            corner.ry() -= field.height() + height();
        corner.setX(std::min(corner.x(), room.right() - width()));
        move(corner);
        show();
        focused->setFocus();
    }

    std::function<void(QKeyEvent&)> onKey;

private:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Escape goes to the base class, which closes a pop-up.
        if (onKey && event->key() != Qt::Key_Escape)
            guarded([&] { onKey(*event); });
        else
            QFrame::keyPressEvent(event);
    }
};

QLocale calendarLocale()
{
    static const QHash<int, QLocale::Language> languages{
        {0, QLocale::Catalan}, {3, QLocale::Portuguese}, {5, QLocale::English}, {6, QLocale::French}};
    return QLocale(languages.value(FValors.Idioma, QLocale::Spanish));
}

}  // namespace

void dropCalendar(QWidget& field, QDate start, std::function<void(QDate)> picked)
{
    auto* popup = new Popup(field);
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(calendarLocale());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setMinimumDate({1900, 1, 1});
    calendar->setSelectedDate(start.isValid() ? start : Clock::today());
    QTextCharFormat today;
    today.setFontWeight(QFont::Bold);
    today.setFontUnderline(true);
    calendar->setDateTextFormat(Clock::today(), today);

    const auto pick = [popup, picked = std::move(picked)](QDate date) {
        // Closing only schedules the deletion, so this closure is still alive for the call.
        popup->close();
        picked(date);
    };
    on(calendar, &QCalendarWidget::clicked, popup, pick);
    on(calendar, &QCalendarWidget::activated, popup, pick);
    const QString todayText = dmMensajes.text("strAvui") + u' ' + formatDate(Clock::today());
    popup->drop(Column{calendar, button("today", todayText, {}, [pick] { pick(Clock::today()); })}, calendar);
}

void dropList(QWidget& field, const QStringList& items, int current, std::function<void(int)> picked)
{
    constexpr int rowHeight = 24;
    constexpr int mostRows = 10;
    auto* popup = new Popup(field);
    auto* list = new QListWidget;
    list->setFrameShape(QFrame::NoFrame);
    list->addItems(items);
    // Measured before the size hints are set, as they replace the natural width.
    const int textWidth = list->sizeHintForColumn(0);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSizeHint({textWidth, rowHeight});
    list->setCurrentRow(std::max(current, 0));
    // 3 items give 72 pixels, 30 stop at 240 and scroll, and an empty list still has 24.
    list->setFixedSize(std::max(field.width(), textWidth + rowHeight),
                       std::clamp(list->count(), 1, mostRows) * rowHeight);

    const auto pick = [popup, list, picked = std::move(picked)] {
        // One click can raise both signals; the pop-up is hidden after the first, so the choice is
        // reported once.
        if (popup->isVisible() && popup->close() && list->currentRow() >= 0)
            picked(list->currentRow());
    };
    on(list, &QListWidget::itemClicked, popup, pick);
    on(list, &QListWidget::itemActivated, popup, pick);
    popup->drop(list, list);
}

void dropCalculator(QWidget& field, Decimal start, std::function<void(Decimal)> changed)
{
    auto* popup = new Popup(field);
    // Shared, because the buttons and the key handler hold their own copies of `press` but must
    // work on one calculator.
    const auto calculator = std::make_shared<Calculator>(start);
    QLabel* display = heading(calculator->display());
    display->setAlignment(Qt::AlignRight);
    display->setMargin(4);
    const auto press = [=, changed = std::move(changed)](QChar key) {
        calculator->press(key);
        display->setText(calculator->display());
        changed(calculator->value());
        if (key == u'=')
            popup->close();
    };
    popup->onKey = [press](const QKeyEvent& key) {
        static const QHash<QString, QChar> synonyms{{"\r", u'='}, {"\b", u'<'}, {".", u','}, {"\x7F", u'C'}};
        if (!key.text().isEmpty())
            press(synonyms.value(key.text(), key.text()[0].toUpper()));
    };

    std::vector<std::vector<Item>> rows{{span(display, 4)}};
    for (const QString keys : {"C<%/", "789*", "456-", "123+", "±0,="}) {
        auto& row = rows.emplace_back();
        for (const QChar key : keys) {
            QPushButton* one = button({}, key == u'<' ? QString("←") : QString(key), {}, [=] { press(key); });
            one->setFixedSize(36, 28);
            // Focus stays on the pop-up, so keys still reach onKey after a click.
            one->setFocusPolicy(Qt::NoFocus);
            row.emplace_back(one);
        }
    }
    popup->drop(Grid(rows), popup);
}

void Calculator::type(const QString& text)
{
    constexpr int mostDigits = 12;
    // Text that is no number or exceeds 12 characters, comma included, is ignored and the last
    // state stays.
    if (const auto number = Decimal::parse(text); number && text.size() <= mostDigits) {
        m_typed = text;
        m_shown = *number;
        m_hasSecondOperand = true;
    }
}

void Calculator::calculate()
{
    constexpr int decimals = 6;
    // An operator right after another only replaces it: 5 + * 3 = gives 15.
    if (!m_hasSecondOperand)
        return;
    switch (m_operator.unicode()) {
    case u'+': m_shown = m_operand + m_shown; break;
    case u'-': m_shown = m_operand - m_shown; break;
    case u'*': m_shown = (m_operand * m_shown).rounded(decimals).normalized(); break;
    case u'/': m_shown = m_operand.divided(m_shown, decimals).normalized(); break;
    }
}

void Calculator::press(QChar key)
{
    if (key.isDigit())
        return type(m_typed == u"0" ? QString(key) : m_typed + key);
    switch (key.unicode()) {
    case u',': return type((m_typed.isEmpty() ? "0" : m_typed) + key);
    case u'<': return type(display().size() > 1 ? display().chopped(1) : "0");
    case u'C': *this = Calculator(0); return;
    case u'±': m_shown = -m_shown; break;
    case u'%':
        // After + or - the percentage is of the first operand, so in 200 + 10 % the 10 becomes 20
        // and = gives 220; otherwise it is a plain fraction, 10 % being 0.1.
        m_shown = (m_operator == u'+' || m_operator == u'-' ? m_operand : 1).percent(m_shown, 6).normalized();
        break;
    case u'+':
    case u'-':
    case u'*':
    case u'/':
    case u'=':
        // Works strictly from left to right: 2 + 3 * 4 = gives 20.
        calculate();
        m_operand = m_shown;
        m_operator = key;
        m_hasSecondOperand = false;
        break;
    default: return;
    }
    // The next digit starts a new number instead of extending the result.
    m_typed.clear();
}

}  // namespace controls
