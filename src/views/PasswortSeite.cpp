#include "views/PasswortSeite.h"

#include "resources/Meldungen.h"
#include "settings/PasswortSpeicher.h"
#include "views/DialogOeffnen.h"
#include "views/PasswortZeichen.h"

#include "ui_TabPasswort.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

PasswortSeite::PasswortSeite(const Ui::TabPasswort& seite, PasswortSpeicher& speicher, Meldung meldung, QObject* parent)
    : QObject(parent)
    , speicher_(speicher)
    , meldung_(std::move(meldung))
    , altes_(seite.EditAltesPasswort)
    , neues1_(seite.EditNeuesPasswort1)
    , neues2_(seite.EditNeuesPasswort2)
    , merken_(seite.PasswortMerken)
{
    for (QLineEdit* feld : {altes_, neues1_, neues2_})
        SternchenZeigen(*feld);
    altes_->installEventFilter(this);
    connect(altes_, &QLineEdit::returnPressed, this, &PasswortSeite::OnAltesPasswortExit);
    connect(merken_, &QPushButton::clicked, this, &PasswortSeite::OnNeuesPasswort);
}

void PasswortSeite::Einstellen()
{
    const bool gesetzt = speicher_.IstGesetzt();
    altes_->setEnabled(gesetzt);
    NeueFelderFreigeben(!gesetzt);
}

void PasswortSeite::Betreten()
{
    for (QLineEdit* feld : {altes_, neues1_, neues2_})
        feld->clear();
    Einstellen();
    (speicher_.IstGesetzt() ? altes_ : neues1_)->setFocus();
}

void PasswortSeite::OnAltesPasswortExit()
{
    // An empty text never matches a set password; skipping it spares the slow hash check
    // whenever the focus merely passes through the field.
    if (altes_->text().isEmpty() || !speicher_.Passt(altes_->text()))
        return;
    NeueFelderFreigeben(true);
    neues1_->setFocus();
}

void PasswortSeite::OnNeuesPasswort()
{
    if (neues1_->text() != neues2_->text()) {
        meldung_(MeldungPasswortWiederholung, ArtFehler, {});
        return;
    }
    // Not a message of the status line: a user who believes the system is guarded when
    // it is not must be told plainly.
    if (!speicher_.Speichern(neues1_->text()))
        DialogOeffnen(std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("WinQuarn"),
                                                    QStringLiteral("Das Paßwort konnte nicht gespeichert werden."),
                                                    QMessageBox::Ok, merken_->window()),
                      nullptr, {});
}

bool PasswortSeite::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Switching to another window or opening a popup does not leave the field; checking
    // then would only stall the window for the length of a hash.
    if (objekt == altes_ && ereignis->type() == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            OnAltesPasswortExit();
    }
    return QObject::eventFilter(objekt, ereignis);
}

void PasswortSeite::NeueFelderFreigeben(bool an)
{
    neues1_->setEnabled(an);
    neues2_->setEnabled(an);
    merken_->setEnabled(an);
}
