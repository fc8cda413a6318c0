#pragma once

#include "platform/report/engine/Block.h"
#include "platform/report/engine/Evaluator.h"

namespace report {

/// Fills the objects of a band with the current row, growing them and moving down what is beneath.
class BandFiller {
public:
    /// The marks share ownership of `layout`, which holds the bands to be filled.
    BandFiller(Evaluator& evaluator, std::shared_ptr<const Template> layout)
        : m_evaluator(evaluator), m_layout(std::move(layout))
    {
    }

    /// Nothing when the band's condition or its script hides it.
    std::optional<Block> fill(const Band& band, const Scope& scope, double width);
    Block fill(const std::vector<Item>& items, double height, const Scope& scope);

private:
    std::optional<Mark> markOf(const Item& item, const Scope& scope);
    void fillText(Mark& mark, const Scope& scope);
    void fillRich(Mark& mark, const Scope& scope);
    void fillPicture(Mark& mark, const Scope& scope);
    void fillChart(Mark& mark, const Scope& scope);

    Evaluator& m_evaluator;
    std::shared_ptr<const Template> m_layout;
    std::pair<QByteArray, QImage> m_lastPicture;  // a logo is decoded, and embedded, once
};

/// Gives a text mark its content, and the height for it if its item grows.
void setText(Mark& mark, const QString& text);

}  // namespace report
