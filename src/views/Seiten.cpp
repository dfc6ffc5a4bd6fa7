/*
 * Builds the pages of the main window and the sub-pages of the parameter page. Each is made from
 * its form by AusForm and appended to a tab control, which takes over the widget, while the form
 * struct stays in a member of HauptSeiten. Seite and Unterseite cast their enum straight to a tab
 * index, so the order of the addTab calls has to match the order of the enum values.
 */
#include "Seiten.h"

#include "SeitenReiter.h"

#include "ui_MSNParametrierung.h"
#include "ui_TabAnklopfen.h"
#include "ui_TabBerechtigungen.h"
#include "ui_TabDiagnoseModus.h"
#include "ui_TabGebuehren.h"
#include "ui_TabGebuehrenAufteilung.h"
#include "ui_TabINIDatei.h"
#include "ui_TabKonfiguration.h"
#include "ui_TabKurzwahlen.h"
#include "ui_TabParametrierung.h"
#include "ui_TabPasswort.h"
#include "ui_TabProgrammInfo.h"
#include "ui_TabSheetWecker.h"
#include "ui_TabVerbindungen.h"
#include "ui_TabZuordnung.h"
#include "ui_ZeitParametrierung.h"
#include "ui_abParametrierung.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

// Stores the new form struct in the caller's member and returns the page it was set up on. Until
// release() the page belongs to the unique_ptr, so an exception in setupUi does not leak it.
template <typename Form>
QWidget* AusForm(std::unique_ptr<Form>& form)
{
    auto seite = std::make_unique<QWidget>();
    form = std::make_unique<Form>();
    form->setupUi(seite.get());
    return seite.release(); // the page control takes it
}

} // namespace

HauptSeiten::HauptSeiten(QTabWidget& mainPageControl)
    : main_(mainPageControl), reiterStil_(std::make_unique<SeitenReiter>())
{
    // Thirteen names in a row need twice the width of a small screen; beside the pages
    // each stays one click away and readable.
    main_.setTabPosition(QTabWidget::West);
    // setStyle does not take ownership; reiterStil_ keeps the style alive for the tab bar.
    main_.tabBar()->setStyle(reiterStil_.get());
    main_.setUsesScrollButtons(false);
    main_.setElideMode(Qt::ElideNone);
    // Position decides the index: "Wecker" is the eleventh call and so gets index 10, the value of
    // Hauptseite::Wecker.
    main_.addTab(AusForm(konfiguration_), QStringLiteral("Konfiguration"));
    main_.addTab(AusForm(zuordnung_), QStringLiteral("Zuordnung"));
    main_.addTab(AusForm(berechtigungen_), QStringLiteral("Berechtigungen"));
    main_.addTab(AusForm(anklopfen_), QStringLiteral("Anklopfen"));
    main_.addTab(AusForm(gebuehren_), QStringLiteral("Gebühren"));
    main_.addTab(AusForm(gebuehrenAufteilung_), QStringLiteral("Gebührenaufteilung"));
    main_.addTab(AusForm(kurzwahlen_), QStringLiteral("Kurzwahlen"));
    main_.addTab(AusForm(verbindungen_), QStringLiteral("Verbindungen"));
    main_.addTab(AusForm(diagnoseModus_), QStringLiteral("Diagnosemodus"));
    main_.addTab(AusForm(parametrierung_), QStringLiteral("Anlagen-Parameter"));
    main_.addTab(AusForm(wecker_), QStringLiteral("Wecker"));
    main_.addTab(AusForm(programmParameter_), QStringLiteral("Programm-Parameter"));
    main_.addTab(AusForm(programmInfo_), QStringLiteral("  Info"));

    // This control is part of the parametrierung_ form, so it can be reached only after that page
    // has been built above.
    QTabWidget& unter = ParametrierungPageControl();
    // All four names in full: the page grows to them instead of hiding some behind arrows.
    unter.setUsesScrollButtons(false);
    unter.setElideMode(Qt::ElideNone);
    unter.addTab(AusForm(grundParameter_), QStringLiteral("Grund-Parameter"));
    unter.addTab(AusForm(anschlussParameter_), QStringLiteral("Anschluß-Parameter"));
    unter.addTab(AusForm(zeitsteuerung_), QStringLiteral("Zeitsteuerung"));
    unter.addTab(AusForm(passwort_), QStringLiteral("Paßwort ändern"));
}

HauptSeiten::~HauptSeiten() = default;

QWidget& HauptSeiten::Seite(Hauptseite seite) const
{
    // Needs a tab for every enum value: widget() returns null for an index out of range, and the
    // result is dereferenced.
    return *main_.widget(static_cast<int>(seite));
}

QWidget& HauptSeiten::Unterseite(Parametrierseite seite) const
{
    return *ParametrierungPageControl().widget(static_cast<int>(seite));
}

QTabWidget& HauptSeiten::ParametrierungPageControl() const
{
    return *parametrierung_->ParametrierungPageControl;
}
