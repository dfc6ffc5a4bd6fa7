/*
 * Gives access to the pages in two ways: by enum as a plain QWidget, or by a named accessor as the
 * form struct with its controls. The enum values double as tab indexes, which ties them to the
 * order in which the constructor adds the tabs. HauptSeiten owns the form structs and the tab
 * style, but only refers to the main tab control.
 */
#pragma once

#include <QString>

#include <memory>

class QTabWidget;
class QWidget;
class SeitenReiter;

namespace Ui {
// Forward declarations are enough for members held by unique_ptr and returned by reference. Code
// that touches a control must include the matching ui_ header itself.
class TabKonfiguration;
class TabZuordnung;
class TabBerechtigungen;
class TabAnklopfen;
class TabGebuehren;
class TabGebuehrenAufteilung;
class TabKurzwahlen;
class TabVerbindungen;
class TabDiagnoseModus;
class TabSheetWecker;
class TabINIDatei;
class TabProgrammInfo;
class TabParametrierung;
class MSNParametrierung;
class abParametrierung;
class ZeitParametrierung;
class TabPasswort;
}

// Pages of MainPageControl, in tab order: the value is the tab index.
enum class Hauptseite {
    // Counting starts at 0. A page inserted in the list needs its addTab call at the same position
    // in the constructor, or the pages after it are fetched one off.
    Konfiguration,
    Zuordnung,
    Berechtigungen,
    Anklopfen,
    Gebuehren,
    GebuehrenAufteilung,
    Kurzwahlen,
    Verbindungen,
    DiagnoseModus,
    // Index 9, the page that carries the sub-pages of Parametrierseite.
    Parametrierung,
    Wecker,
    // Index 11, the tab captioned "Programm-Parameter"; its form is reached through
    // ProgrammParameter().
    INIDatei,
    ProgrammInfo,
};

// Sub-pages of ParametrierungPageControl on "Anlagen-Parameter", in tab order.
enum class Parametrierseite { GrundParameter, AnschlussParameter, Zeitsteuerung, Passwort };

// Every page of the main window, built from its form and added to the page controls with
// its caption. The form structs stay alive with the pages, so that code can reach the
// controls by their names as members.
class HauptSeiten
{
public:
    // mainPageControl is kept by reference and must outlive this object. Pages are appended, so it
    // has to come without tabs for the indexes to fit the enum.
    explicit HauptSeiten(QTabWidget& mainPageControl);
    // Defined in the source file, where the form types are complete, as unique_ptr needs to delete
    // them.
    ~HauptSeiten();
    HauptSeiten(const HauptSeiten&) = delete;
    HauptSeiten& operator=(const HauptSeiten&) = delete;

    QWidget& Seite(Hauptseite seite) const;
    QWidget& Unterseite(Parametrierseite seite) const;
    // Looked up through the Parametrierung form, so there is no second pointer to keep in step.
    QTabWidget& ParametrierungPageControl() const;

    // Like the accessors below, const here covers only the pointer: the form comes back
    // modifiable. The reference is valid as long as this object lives.
    Ui::TabKonfiguration& Konfiguration() const { return *konfiguration_; }
    Ui::TabZuordnung& Zuordnung() const { return *zuordnung_; }
    Ui::TabBerechtigungen& Berechtigungen() const { return *berechtigungen_; }
    Ui::TabAnklopfen& Anklopfen() const { return *anklopfen_; }
    Ui::TabGebuehren& Gebuehren() const { return *gebuehren_; }
    Ui::TabGebuehrenAufteilung& GebuehrenAufteilung() const { return *gebuehrenAufteilung_; }
    Ui::TabKurzwahlen& Kurzwahlen() const { return *kurzwahlen_; }
    Ui::TabVerbindungen& Verbindungen() const { return *verbindungen_; }
    Ui::TabDiagnoseModus& DiagnoseModus() const { return *diagnoseModus_; }
    Ui::TabParametrierung& Parametrierung() const { return *parametrierung_; }
    Ui::TabSheetWecker& Wecker() const { return *wecker_; }
    Ui::TabINIDatei& ProgrammParameter() const { return *programmParameter_; }
    Ui::TabProgrammInfo& ProgrammInfo() const { return *programmInfo_; }
    Ui::MSNParametrierung& GrundParameter() const { return *grundParameter_; }
    Ui::abParametrierung& AnschlussParameter() const { return *anschlussParameter_; }
    Ui::ZeitParametrierung& Zeitsteuerung() const { return *zeitsteuerung_; }
    Ui::TabPasswort& Passwort() const { return *passwort_; }

private:
    QTabWidget& main_;
    // Used by the tab bar of main_ without being owned by it, so it must not be reset while the
    // bar still draws with it.
    std::unique_ptr<SeitenReiter> reiterStil_;
    // The form structs only point to their controls, which belong to the page widgets; destroying
    // a struct does not remove anything from the page.
    std::unique_ptr<Ui::TabKonfiguration> konfiguration_;
    std::unique_ptr<Ui::TabZuordnung> zuordnung_;
    std::unique_ptr<Ui::TabBerechtigungen> berechtigungen_;
    std::unique_ptr<Ui::TabAnklopfen> anklopfen_;
    std::unique_ptr<Ui::TabGebuehren> gebuehren_;
    std::unique_ptr<Ui::TabGebuehrenAufteilung> gebuehrenAufteilung_;
    std::unique_ptr<Ui::TabKurzwahlen> kurzwahlen_;
    std::unique_ptr<Ui::TabVerbindungen> verbindungen_;
    std::unique_ptr<Ui::TabDiagnoseModus> diagnoseModus_;
    std::unique_ptr<Ui::TabParametrierung> parametrierung_;
    std::unique_ptr<Ui::TabSheetWecker> wecker_;
    std::unique_ptr<Ui::TabINIDatei> programmParameter_;
    std::unique_ptr<Ui::TabProgrammInfo> programmInfo_;
    std::unique_ptr<Ui::MSNParametrierung> grundParameter_;
    std::unique_ptr<Ui::abParametrierung> anschlussParameter_;
    std::unique_ptr<Ui::ZeitParametrierung> zeitsteuerung_;
    std::unique_ptr<Ui::TabPasswort> passwort_;
};
