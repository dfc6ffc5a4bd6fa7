#include "views/PasswortSeite.h"

#include "resources/Meldungen.h"
#include "views/PasswortSpeicher.h"
#include "views/PasswortZeichen.h"
#include "views/Steuerelement.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

TPasswortSeite::TPasswortSeite(QWidget& seite, PasswortSpeicher& speicher, Meldung meldung, QObject* parent)
    : QObject(parent)
    , speicher_(speicher)
    , meldung_(std::move(meldung))
    , altes_(Steuerelement<QLineEdit>(&seite, QStringLiteral("EditAltesPasswort")))
    , neues1_(Steuerelement<QLineEdit>(&seite, QStringLiteral("EditNeuesPasswort1")))
    , neues2_(Steuerelement<QLineEdit>(&seite, QStringLiteral("EditNeuesPasswort2")))
    , merken_(Steuerelement<QPushButton>(&seite, QStringLiteral("PasswortMerken")))
{
    Q_ASSERT(altes_ && neues1_ && neues2_ && merken_);
    for (QLineEdit* feld : {altes_, neues1_, neues2_})
        SternchenZeigen(*feld);
    altes_->installEventFilter(this);
    connect(altes_, &QLineEdit::returnPressed, this, &TPasswortSeite::OnAltesPasswortExit);
    connect(merken_, &QPushButton::clicked, this, &TPasswortSeite::OnNeuesPasswort);
}

void TPasswortSeite::Einstellen()
{
    const bool gesetzt = speicher_.IstGesetzt();
    altes_->setEnabled(gesetzt);
    NeueFelderFreigeben(!gesetzt);
}

void TPasswortSeite::Betreten()
{
    for (QLineEdit* feld : {altes_, neues1_, neues2_})
        feld->clear();
    Einstellen();
    (speicher_.IstGesetzt() ? altes_ : neues1_)->setFocus();
}

void TPasswortSeite::OnAltesPasswortExit()
{
    // An empty text never matches a set password; skipping it spares the slow hash check
    // whenever the focus merely passes through the field.
    if (altes_->text().isEmpty() || !speicher_.Passt(altes_->text()))
        return;
    NeueFelderFreigeben(true);
    neues1_->setFocus();
}

void TPasswortSeite::OnNeuesPasswort()
{
    if (neues1_->text() != neues2_->text()) {
        meldung_(MeldungPasswortWiederholung, ArtFehler, {});
        return;
    }
    // Not a message of the status line: a user who believes the system is guarded when
    // it is not must be told plainly.
    if (!speicher_.Speichern(neues1_->text()))
        QMessageBox::warning(merken_->window(), QStringLiteral("WinQuarn"),
                             QStringLiteral("Das Paßwort konnte nicht gespeichert werden."));
}

bool TPasswortSeite::eventFilter(QObject* objekt, QEvent* ereignis)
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

void TPasswortSeite::NeueFelderFreigeben(bool an)
{
    neues1_->setEnabled(an);
    neues2_->setEnabled(an);
    merken_->setEnabled(an);
}
