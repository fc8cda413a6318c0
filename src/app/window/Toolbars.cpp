#include "app/window/Toolbars.h"

#include "core/routines/Text.h"
#include "core/security/MenuMasks.h"
#include "core/session/Storage.h"
#include "platform/forms/Theme.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

namespace app {

namespace {

constexpr int glyphSize = 22;
constexpr int tileSize = 30;

QString hiddenButtonsKey(int user)
{
    return "TB_" + QString::number(user);
}

QString hiddenToolbarsKey(int user)
{
    return "BO_" + QString::number(user);
}

QStringList storedNames(db::Connection& db, const QString& key)
{
    return core::storedText(db, key).value_or("").remove('\r').split('\n', Qt::SkipEmptyParts);
}

bool isUsable(const QAction& entry)
{
    return entry.isVisible() && entry.isEnabled();
}

/// Each menu has a colour, so that its buttons are found at a glance.
QColor colourOf(const QToolBar& toolbar)
{
    static const QHash<QString, QRgb> colours{
        {"ATB_AGENDA1", 0x1F6FA8},        {"ATB_VISITAS1", 0x0E8A84},      {"ATB_PRESUPUESTOS1", 0x7A55A8},
        {"ATB_FACTURACION1", 0x2E7D4F},   {"ATB_CONTABILIDAD1", 0x6B7F1F}, {"ATB_LABORATORIOS1", 0xA8477A},
        {"ATB_MUTUASTARIFAS1", 0xB5541C}, {"ATB_ALMACEN1", 0x8A6A3B},      {"ATB_ARCHIVOS1", 0x4F5BB0},
    };
    return colours.value(toolbar.objectName(), forms::colours::mutedText.rgb());
}

/// The glyph in white on a coloured tile.
QIcon tile(const QIcon& glyph, const QColor& colour, qreal pixelRatio)
{
    QPixmap white = glyph.pixmap({glyphSize, glyphSize}, pixelRatio);
    QPainter painter(&white);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(white.rect(), Qt::white);
    painter.end();

    QPixmap tile(QSize(tileSize, tileSize) * pixelRatio);
    tile.setDevicePixelRatio(pixelRatio);
    tile.fill(Qt::transparent);
    painter.begin(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(0, 0, tileSize, tileSize, 6, 6);
    painter.drawPixmap((tileSize - glyphSize) / 2, (tileSize - glyphSize) / 2, white);
    painter.end();
    return tile;
}

}  // namespace

void Toolbars::CargaBarra(db::Connection& db, int user)
{
    qDeleteAll(std::exchange(m_toolbars, {}));
    const QStringList hiddenButtons = storedNames(db, hiddenButtonsKey(user));
    const QStringList hiddenToolbars = storedNames(db, hiddenToolbarsKey(user));

    m_user = user;
    for (const QAction* menu : m_window.menuBar()->actions()) {
        if (menu->menu() && isUsable(*menu))
            addToolbar(*menu);
    }
    for (QToolBar* toolbar : m_toolbars) {
        toolbar->setVisible(!hiddenToolbars.contains(toolbar->objectName()));
        for (QAction* button : toolbar->actions())
            button->setVisible(!hiddenButtons.contains(button->objectName()));
    }
    flow();
}

void Toolbars::flow()
{
    const int width = m_window.width();
    int used = 0;
    for (QToolBar* toolbar : std::as_const(m_toolbars)) {
        m_window.removeToolBarBreak(toolbar);
        if (toolbar->isHidden())
            continue;
        const int needed = toolbar->sizeHint().width();
        if (used > 0 && used + needed > width) {
            m_window.insertToolBarBreak(toolbar);
            used = 0;
        }
        used += needed;
    }
}

void Toolbars::addToolbar(const QAction& menu)
{
    const QString key = TreuCaracters({}, menu.objectName().toUpper());
    auto toolbar = std::make_unique<QToolBar>(menu.text().remove('&'));
    toolbar->setObjectName("ATB_" + key);
    auto* options = new QMenu(toolbar.get());
    QMenu* buttons = options->addMenu(tr("Añadir o quitar botones"));
    addButtons(*toolbar, *menu.menu(), *buttons);
    if (toolbar->actions().isEmpty())
        return;

    options->addAction(tr("Cerrar"), toolbar.get(), &QWidget::hide);
    QObject::connect(toolbar.get(), &QToolBar::visibilityChanged, toolbar.get(), [this] { flow(); });
    auto* optionsButton = new QToolButton;
    optionsButton->setMenu(options);
    optionsButton->setPopupMode(QToolButton::InstantPopup);
    optionsButton->setToolTip(buttons->title());
    optionsButton->setAutoRaise(true);
    optionsButton->setFixedWidth(12);
    toolbar->addWidget(optionsButton);

    toolbar->setMovable(false);
    toolbar->setIconSize({tileSize, tileSize});
    toolbar->toggleViewAction()->setObjectName("ITEM_" + key);
    toolbar->toggleViewAction()->setText(tr("Barra de %1").arg(toolbar->windowTitle()));
    m_toolbars << toolbar.get();
    m_window.addToolBar(toolbar.release());
}

void Toolbars::addButtons(QToolBar& toolbar, const QMenu& menu, QMenu& options)
{
    for (QAction* entry : menu.actions()) {
        if (!isUsable(*entry) || entry->icon().isNull() || core::menuTag(*entry) == -1)
            continue;
        if (entry->menu()) {
            addButtons(toolbar, *entry->menu(), options);
            continue;
        }
        // An action of its own, so that hiding the button leaves the menu entry.
        QAction* button = toolbar.addAction(entry->text(), entry, &QAction::trigger);
        button->setObjectName("mb" + entry->objectName());
        button->setStatusTip(entry->statusTip());
        const auto showIcon = [=, &toolbar] {
            button->setIcon(tile(entry->icon(), colourOf(toolbar), toolbar.devicePixelRatio()));
        };
        showIcon();
        QObject::connect(entry, &QAction::changed, button, showIcon);

        QAction* shown = options.addAction(entry->text(), button, [this, button](bool visible) {
            button->setVisible(visible);
            flow();
        });
        shown->setCheckable(true);
        shown->setChecked(true);
        QObject::connect(button, &QAction::visibleChanged, shown, [=] { shown->setChecked(button->isVisible()); });
    }
}

void Toolbars::save(db::Connection& db) const
{
    if (m_toolbars.isEmpty())
        return;
    QStringList hiddenToolbars;
    QStringList hiddenButtons;
    for (const QToolBar* toolbar : m_toolbars) {
        if (toolbar->isHidden())
            hiddenToolbars << toolbar->objectName();
        for (const QAction* button : toolbar->actions()) {
            if (!button->isVisible())
                hiddenButtons << button->objectName();
        }
    }
    core::storeText(db, hiddenToolbarsKey(m_user), hiddenToolbars.join('\n'));
    core::storeText(db, hiddenButtonsKey(m_user), hiddenButtons.join('\n'));
}

QMenu* Toolbars::createPopupMenu() const
{
    auto* menu = new QMenu(&m_window);
    for (const QToolBar* toolbar : m_toolbars)
        menu->addAction(toolbar->toggleViewAction());
    return menu;
}

}  // namespace app
