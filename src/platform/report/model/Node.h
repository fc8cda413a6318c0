#pragma once

#include "platform/base/Error.h"
#include "platform/report/model/Properties.h"

#include <QMap>

namespace report {

using Attributes = QMap<QString, QString>;

/// An element of a template's XML.
struct Node {
    QString tag;
    Attributes attributes;
    QString text;
    std::vector<Node> children;
    int line = 0;

    /// The root of a document. Throws Error when it is not well formed, or is nested beyond reason.
    static Node parse(const QByteArray& xml);

    bool has(const QString& name) const { return attributes.contains(name); }
    QString operator[](const QString& name) const { return attributes.value(name); }
    /// An attribute in millimetres, as units.
    double length(const QString& name, double otherwise = 0) const;

    [[noreturn]] void fail(const QString& reason) const;

    /// Sets the owner's properties from the attributes. One that is neither a property nor among `others` is an error.
    template <typename Owner>
    void applyTo(Owner& owner, const QStringList& others = {}) const
    {
        Attributes left = attributes;
        for (const auto& property : properties<Owner>()) {
            try {
                if (left.contains(property.name))
                    property.set(owner, left.take(property.name));
            } catch (const Error& error) {
                fail(property.name + ": " + error.message());
            }
        }
        for (const QString& name : left.keys())
            if (!others.contains(name))
                fail(QObject::tr("atributo desconocido «%1»").arg(name));
    }
};

/// The widths of elements that share a row: `w` millimetres, or shares of what is left ("2*"; one when absent).
std::vector<double> shareWidth(const std::vector<Node>& cells, double width);

}  // namespace report
