#pragma once

#include "link/KonfigurierVorgaben.h"

#include <QObject>

#include <deque>
#include <memory>

class HauptSeiten;
class KonfigurationsAbbild;
class KonfigurierSequenz;
class Leitungsfuehrung;
class PasswortAbfrage;
class PasswortSpeicher;
class SequenzAnzeige;
class KonfigurationsAnsicht;
class KonfigurationsDateien;
class TPasswortEingabe;
class PasswortSeite;
class Uebertragung;
class QWidget;

// Writing the configuration back, from the pages: the button "Konfigurieren" with its
// password prompt, the buttons of the configuration files and the sub-page "Paßwort ändern".
class KonfigurierAnbindung final : public QObject, public KonfigurierVorgaben
{
    Q_OBJECT

public:
    struct Teile
    {
        HauptSeiten& seiten;
        KonfigurationsAbbild& abbild;
        KonfigurationsAnsicht& ansicht;
        PasswortSpeicher& passwort;
        Leitungsfuehrung& fuehrung;
        Uebertragung& uebertragung;
        SequenzAnzeige& anzeige;
        // Parent of the password prompt and the file dialogs.
        QWidget& fenster;
    };

    explicit KonfigurierAnbindung(const Teile& teile);
    ~KonfigurierAnbindung() override;

    KonfigurierSequenz& Sequenz() const { return *sequenz_; }
    KonfigurationsDateien& Dateien() const { return *dateien_; }
    PasswortSeite& Passwort() const { return *passwortSeite_; }
    // Another prompt in place of the dialog (tests answer without a modal window).
    void PasswortAbfrageSetzen(PasswortAbfrage& abfrage) { abfrage_ = &abfrage; }

    void PasswortPruefen(Bescheid bescheid) override;
    void ParameterUebernehmen() override;
    bool EinheitenUebertragen() const override;

private:
    void NaechsteFrage();

    HauptSeiten& seiten_;
    Leitungsfuehrung& fuehrung_;
    KonfigurationsAnsicht& ansicht_;
    PasswortSpeicher& passwort_;
    // The dialog is made when a password is first asked for: most runs never ask, and
    // it would keep its widgets and icons (and the image plugins they load) all the time.
    QWidget& fenster_;
    std::unique_ptr<TPasswortEingabe> eingabe_;
    PasswortAbfrage* abfrage_ = nullptr;
    // The prompts asked for, the first of them open: the user's own and those of the time
    // control share the one dialog, and a second would wipe what is typed into the first.
    std::deque<Bescheid> fragen_;
    bool fragtGerade_ = false;
    std::unique_ptr<KonfigurierSequenz> sequenz_;
    std::unique_ptr<KonfigurationsDateien> dateien_;
    std::unique_ptr<PasswortSeite> passwortSeite_;
};
