#pragma once

#include "link/KonfigurierFenster.h"

#include <QObject>

#include <memory>

class KonfigurierSequenz;
class PasswortAbfrage;
class TKonfigurationsDateien;
class TPasswortEingabe;
class TPasswortSeite;
class THauptFenster;

// Connects writing the configuration back to the main window: the button "Konfigurieren"
// with its password prompt, the buttons of the configuration files and the sub-page
// "Paßwort ändern".
class KonfigurierAnbindung final : public QObject, public KonfigurierFenster
{
    Q_OBJECT

public:
    // Needs the window's pages, status line and sender in place.
    explicit KonfigurierAnbindung(THauptFenster& fenster);
    ~KonfigurierAnbindung() override;

    KonfigurierSequenz& Sequenz() const { return *sequenz_; }
    TKonfigurationsDateien& Dateien() const { return *dateien_; }
    TPasswortSeite& PasswortSeite() const { return *passwortSeite_; }
    TPasswortEingabe& PasswortEingabe() const { return *eingabe_; }
    // Another prompt in place of the dialog (tests answer without a modal window).
    void PasswortAbfrageSetzen(PasswortAbfrage& abfrage) { abfrage_ = &abfrage; }

    Freigabe PasswortPruefen() override;
    void ParameterUebernehmen() override;
    bool EinheitenUebertragen() const override;
    void StatusMeldung(int nummer, int art, const QString& text) override;
    void SteuerelementeFreigeben(bool an) override;
    void FortschrittMaximumSetzen(int maximum) override;
    void FortschrittSetzen(int wert) override;

private:
    THauptFenster& fenster_;
    std::unique_ptr<TPasswortEingabe> eingabe_;
    PasswortAbfrage* abfrage_;
    std::unique_ptr<KonfigurierSequenz> sequenz_;
    std::unique_ptr<TKonfigurationsDateien> dateien_;
    std::unique_ptr<TPasswortSeite> passwortSeite_;
};
