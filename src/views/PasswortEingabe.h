#pragma once

#include "views/PasswortAbfrage.h"

#include <QDialog>

#include <memory>

namespace Ui {
class PasswortEingabe;
}

// The small modal prompt "Quarn" that asks for the password before "Konfigurieren".
// It is created once with the main window and opens centred over it, with open(): the
// program goes on while it waits for the user.
class TPasswortEingabe : public QDialog, public PasswortAbfrage
{
    Q_OBJECT

public:
    explicit TPasswortEingabe(QWidget* hauptfenster);
    ~TPasswortEingabe() override;

    void Abfragen(Antwort antwort) override;

    Ui::PasswortEingabe& Form() const { return *form_; }

private:
    void Zentrieren();

    void Geschlossen(int ergebnis);

    std::unique_ptr<Ui::PasswortEingabe> form_;
    Antwort antwort_;
};
