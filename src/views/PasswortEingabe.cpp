/*
 * Runs the password prompt without blocking: Abfragen stores the callback and opens the dialog,
 * and accepting or rejecting it ends in Geschlossen, which passes on the text or nothing. The same
 * dialog serves every request, so the field is cleared before and after each one.
 */
#include "views/PasswortEingabe.h"

#include "ui_PasswortEingabe.h"
#include "views/PasswortZeichen.h"

#include <QStyle>

TPasswortEingabe::TPasswortEingabe(QWidget* hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                | Qt::MSWindowsFixedSizeDialogHint)
    , form_(std::make_unique<Ui::PasswortEingabe>())
{
    form_->setupUi(this);
    SternchenZeigen(*form_->EditPasswort);
    // Must follow setupUi, which gives the dialog the size that is frozen here.
    setFixedSize(size());
    form_->OkButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    form_->AbbruchButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(form_->OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(form_->AbbruchButton, &QPushButton::clicked, this, &QDialog::reject);
    // finished comes after accept and reject alike, so one slot serves both outcomes.
    connect(this, &QDialog::finished, this, &TPasswortEingabe::Geschlossen);
}

TPasswortEingabe::~TPasswortEingabe() = default;

void TPasswortEingabe::Abfragen(Antwort antwort)
{
    antwort_ = std::move(antwort);
    Zentrieren();
    form_->EditPasswort->clear();
    form_->EditPasswort->setFocus();
    setWindowModality(Qt::ApplicationModal);
    open();
}

void TPasswortEingabe::Geschlossen(int ergebnis)
{
    const QString eingabe = form_->EditPasswort->text();
    // The typed password does not stay in the field until the next prompt.
    form_->EditPasswort->clear();
    // antwort_ is emptied before the call, so a callback runs once and may itself call Abfragen
    // without its new callback being wiped out.
    if (const Antwort antwort = std::exchange(antwort_, {}))
        antwort(ergebnis == QDialog::Accepted ? std::optional<QString>(eingabe) : std::nullopt);
}

void TPasswortEingabe::Zentrieren()
{
    const QWidget* haupt = parentWidget();
    if (!haupt)
        return;
    const QRect rahmen = haupt->frameGeometry();
    // A main window at x = 100, 800 wide, and a prompt 300 wide give 100 + (800 - 300) / 2 = 350.
    move(rahmen.left() + (rahmen.width() - width()) / 2, rahmen.top() + (rahmen.height() - height()) / 2);
}
