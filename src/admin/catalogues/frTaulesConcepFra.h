#pragma once

#include "admin/catalogues/CataloguePage.h"

/// The concepts, other than treatments, that can be invoiced to an insurer by hand. It also lets another window make
/// one on the spot and take its key.
class TfrTsConcepFra : public admin::CataloguePage {
    Q_OBJECT

public:
    explicit TfrTsConcepFra(QWidget* parent = nullptr);

    /// Starts a new concept in a host that has opened the table. Saving it hands the host its key in Tag and closes
    /// the host; cancelling hands 0.
    void AltaDirecta(QWidget* host);

    /// The key handed to the host.
    int Tag = 0;

private:
    void finishDirectEntry(bool saved);

    QPointer<QWidget> m_host;
    bool m_direct = false;
};
