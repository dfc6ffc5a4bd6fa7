#pragma once

#include "views/PasswortAbfrage.h"

#include <QDialog>

#include <memory>

namespace Ui {
class PasswortEingabe;
}

// The small modal prompt "Quarn" that asks for the password before "Konfigurieren".
// It is created once with the main window and opens centred over it.
class TPasswortEingabe : public QDialog, public PasswortAbfrage
{
    Q_OBJECT

public:
    explicit TPasswortEingabe(QWidget* hauptfenster);
    ~TPasswortEingabe() override;

    std::optional<QString> Abfragen() override;

    Ui::PasswortEingabe& Form() const { return *form_; }

private:
    void Zentrieren();

    std::unique_ptr<Ui::PasswortEingabe> form_;
};
