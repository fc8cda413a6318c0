#pragma once

#include "platform/design/Surface.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QScrollArea>

namespace design {

/// A page of live widgets designed as a questionnaire is: its fields and group boxes are the objects, and the page
/// and each group box are containers. A snapshot keeps each field's place, size and text.
class WidgetPage : public Design {
public:
    WidgetPage()
    {
        page->resize(730, 2080);
        page->setObjectName("page");
        scroll.setWidget(page);
        scroll.resize(500, 400);
        layer = new Layer(*this, page,
                          {.widget = [this](int container) { return containers()[size_t(container)]; },
                           .index =
                               [this](const QWidget* widget) {
                                   const auto all = containers();
                                   const auto found = std::ranges::find(all, widget);
                                   return found == all.end() ? -1 : int(found - all.begin());
                               }});
    }

    QLineEdit* field(const QString& name, QRect geometry, QWidget* parent = nullptr)
    {
        auto* edit = new QLineEdit(parent ? parent : page);
        edit->setObjectName(name);
        edit->setGeometry(geometry);
        edit->show();
        stale = true;
        return edit;
    }

    void remove(QWidget* widget)
    {
        delete widget;
        stale = true;
    }

    QGroupBox* group(const QString& name, QRect geometry)
    {
        auto* box = new QGroupBox(name, page);
        box->setObjectName(name);
        box->setGeometry(geometry);
        box->show();
        stale = true;
        return box;
    }

    /// The page, then its group boxes; and their objects. Known again after each field or box is added.
    const std::vector<QWidget*>& containers() const
    {
        learn();
        return m_containers;
    }

    const std::vector<QWidget*>& items(int container) const
    {
        learn();
        return m_items[size_t(container)];
    }

    QWidget* item(int container, size_t index) const { return items(container)[index]; }

    int containerCount() const override { return int(containers().size()); }
    size_t itemCount(int container) const override { return items(container).size(); }
    QRectF itemRect(int container, size_t item) const override { return this->item(container, item)->geometry(); }
    void setItemRect(int container, size_t item, const QRectF& rect) override
    {
        if (failing)
            throw std::runtime_error("refused");
        this->item(container, item)->setGeometry(rect.toRect());
    }
    bool isLocked(int container, size_t item) const override
    {
        return locked.contains(this->item(container, item)->objectName());
    }
    QRectF area(int container) const override
    {
        return container == 0 ? QRectF(0, 0, 730, 1040) : QRectF(containers()[size_t(container)]->contentsRect());
    }
    std::optional<Place> ownerOf(int container) const override
    {
        if (container == 0)
            return std::nullopt;
        const auto all = items(0);
        return Place{0, size_t(std::ranges::find(all, containers()[size_t(container)]) - all.begin())};
    }

    struct Saved {
        QRect geometry;
        QString text;
    };

    Snapshot capture() const override
    {
        QMap<QString, Saved> saved;
        for (QWidget* widget : page->findChildren<QWidget*>())
            if (widget != layer && !widget->objectName().isEmpty())
                saved[widget->objectName()] = {widget->geometry(), qobject_cast<QLineEdit*>(widget)
                                                                       ? static_cast<QLineEdit*>(widget)->text()
                                                                       : QString()};
        return saved;
    }

    void restore(const Snapshot& snapshot) override
    {
        const auto& saved = std::any_cast<const QMap<QString, Saved>&>(snapshot);
        for (QWidget* widget : page->findChildren<QWidget*>())
            if (const auto found = saved.find(widget->objectName()); found != saved.end()) {
                widget->setGeometry(found->geometry);
                if (auto* edit = qobject_cast<QLineEdit*>(widget))
                    edit->setText(found->text);
            }
    }

    QScrollArea scroll;
    QWidget* page = new QWidget;
    Layer* layer = nullptr;
    QSet<QString> locked;
    bool failing = false;

private:
    void learn() const
    {
        if (!stale)
            return;
        m_containers = {page};
        for (QGroupBox* box : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
            m_containers.push_back(box);
        m_items.clear();
        for (QWidget* container : m_containers) {
            m_items.emplace_back();
            for (QObject* child : container->children())
                if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != layer && !widget->isWindow())
                    m_items.back().push_back(widget);
        }
        stale = false;
    }

    mutable bool stale = true;
    mutable std::vector<QWidget*> m_containers;
    mutable std::vector<std::vector<QWidget*>> m_items;
};

}  // namespace design
