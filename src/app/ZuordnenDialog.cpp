#include "ZuordnenDialog.h"

#include "AnschlussZuordnung.h"
#include "NetzwerkDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

ZuordnenDialog::ZuordnenDialog(const QString& anschluss, const QList<SeriellesGeraet>& geraete,
                               const QString& aktuell, QWidget* parent)
    : QDialog(parent), geraete_(geraete), liste_(new QListWidget(this))
{
    setObjectName(QStringLiteral("ZuordnenDialog"));
    setWindowTitle(QStringLiteral("Schnittstelle zuordnen"));
    liste_->setObjectName(QStringLiteral("GeraeteListe"));
    for (const SeriellesGeraet& geraet : geraete_)
        liste_->addItem(GeraeteZeile(geraet));
    if (geraete_.isEmpty()) {
        auto* keine = new QListWidgetItem(QStringLiteral("Keine serielle Schnittstelle gefunden"), liste_);
        keine->setFlags(Qt::NoItemFlags);
    }
    // Wide enough for the longest stable name, even with a scroll bar beside it.
    liste_->setMinimumWidth(liste_->sizeHintForColumn(0) + 2 * liste_->frameWidth()
                            + style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setEnabled(false);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QPushButton* netzwerk = knoepfe->addButton(QStringLiteral("Netzwerk..."), QDialogButtonBox::ActionRole);
    netzwerk->setObjectName(QStringLiteral("NetzwerkButton"));
    connect(netzwerk, &QPushButton::clicked, this, [this, anschluss] { NetzwerkWaehlen(anschluss); });
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(liste_, &QListWidget::currentRowChanged, this, [this, knoepfe] {
        knoepfe->button(QDialogButtonBox::Ok)->setEnabled(!GewaehlterPfad().isEmpty());
    });
    connect(liste_, &QListWidget::itemActivated, this, &QDialog::accept);
    for (int zeile = 0; zeile < geraete_.size(); ++zeile) {
        const SeriellesGeraet& geraet = geraete_[zeile];
        if (aktuell.isEmpty() || (geraet.pfad != aktuell && geraet.systemPfad != aktuell))
            continue;
        QListWidgetItem* eintrag = liste_->item(zeile);
        QFont schrift = eintrag->font();
        schrift.setBold(true);
        eintrag->setFont(schrift);
        eintrag->setToolTip(QStringLiteral("%1 führt jetzt hierher").arg(anschluss));
        liste_->setCurrentRow(zeile);
        break;
    }

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(new QLabel(QStringLiteral("Gerät für %1:").arg(anschluss), this));
    spalte->addWidget(liste_);
    spalte->addWidget(knoepfe);
}

void ZuordnenDialog::NetzwerkWaehlen(const QString& anschluss)
{
    auto* dialog = new NetzwerkDialog(anschluss, this);
    // Freed after its last signal: accepting it accepts this dialog, and what that sets
    // off may let deferred deletes run.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        netzwerk_ = dialog->Wert();
        accept();
    });
    dialog->open();
}

QString ZuordnenDialog::GewaehlterPfad() const
{
    if (!netzwerk_.isEmpty())
        return netzwerk_;
    const int zeile = liste_->currentRow();
    return zeile >= 0 && zeile < geraete_.size() ? geraete_[zeile].pfad : QString();
}
