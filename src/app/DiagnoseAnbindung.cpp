/*
 * Connects the call recording with the diagnostic page and the list of calls. Page changes switch
 * the recording on or off and lock or release the read controls with it. Its signals come back as
 * lamps painted into the matrix picture, dialled numbers in labels and rows in the list model,
 * which are completed when the call ends. Each received block also passes through Alarmieren,
 * which alerts only while the window is hidden.
 */
#include "DiagnoseAnbindung.h"

#include "ListenSpalten.h"
#include "views/Seiten.h"
#include "ui_TabDiagnoseModus.h"
#include "ui_TabVerbindungen.h"

#include "link/DiagnoseSequenz.h"
#include "link/LeseSequenz.h"
#include "views/DiagnoseLampen.h"
#include "views/MatrixGrundbild.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace {

// The widths suit the narrow font of the original form; with a wider one the time stamp
// would be cut, and it is the one column nobody can do without.
void ZeitspalteVerbreitern(QTableView& liste)
{
    // Measures a sample time stamp in the list's own font, with some pixels to spare; a column
    // that is already wider keeps its width.
    const int noetig = liste.fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00  ")) + 12;
    if (liste.horizontalHeader()->sectionSize(0) < noetig)
        liste.horizontalHeader()->resizeSection(0, noetig);
}

// Every column as wide as its widest text and a gap, so that a right-aligned count does
// not touch the amount beside it; columns only grow, so the list does not jump.
void SpaltenAnpassen(QTableView& liste)
{
    QHeaderView& kopf = *liste.horizontalHeader();
    const int abstand = liste.fontMetrics().horizontalAdvance(QStringLiteral("  "));
    for (int spalte = 0; spalte < kopf.count(); ++spalte) {
        // The cast is needed because QTableView makes sizeHintForColumn protected, while it is
        // public in the base class. With a text of 80, a heading of 60 and a gap of 6 the column
        // needs 86: one of 70 grows, one of 100 stays.
        const int noetig = std::max(static_cast<QAbstractItemView&>(liste).sizeHintForColumn(spalte), kopf.sectionSizeHint(spalte)) + abstand;
        if (kopf.sectionSize(spalte) < noetig)
            kopf.resizeSection(spalte, noetig);
    }
}

bool IstDiagnoseseite(int seite)
{
    return seite == int(Hauptseite::DiagnoseModus) || seite == int(Hauptseite::Verbindungen);
}

} // namespace

DiagnoseAnbindung::DiagnoseAnbindung(const Teile& teile, QObject* parent)
    : QObject(parent)
    , seiten_(teile.seiten)
    , mainPageControl_(teile.mainPageControl)
    , geometrie_(teile.geometrie)
    , aufzeichnung_(teile.aufzeichnung)
    , lesenButton_(teile.lesenButton)
    , zyklischNeuLesen_(teile.zyklischNeuLesen)
    , fensterVerborgen_(teile.fensterVerborgen)
    , aktionDiagnose_(teile.aktionDiagnose)
    , startMitDiagnose_(teile.startMitDiagnose)
    , piepen_(&QApplication::beep)
{
    nummern_ = AnschlussSpalte<QLabel>(seiten_.Seite(Hauptseite::DiagnoseModus), FormularSpalte::Nummer);
    QTableView& liste = *seiten_.Verbindungen().VerbindungsListView;
    // Set first, because the header has no columns to size until the view has a model.
    liste.setModel(&modell_);
    BerichtszeilenEinrichten(liste);
    ListenSpaltenEinrichten(seiten_.Seite(Hauptseite::Verbindungen));
    // Follows the column setup, since it compares with the width the column has by then.
    ZeitspalteVerbreitern(liste);
    connect(&modell_, &QAbstractItemModel::rowsInserted, this, [&liste] { SpaltenAnpassen(liste); });
    connect(&modell_, &QAbstractItemModel::dataChanged, this, [&liste] { SpaltenAnpassen(liste); });
    connect(&liste, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!modell_.Warnung(index.row()).isEmpty())
            emit markierteZeileAngeklickt();
    });

    DiagnoseSequenz& s = aufzeichnung_.Sequenz();
    connect(&s, &DiagnoseSequenz::blockEmpfangen, this, &DiagnoseAnbindung::Alarmieren);
    connect(&s, &DiagnoseSequenz::lampeGeaendert, this, &DiagnoseAnbindung::LampeZeichnen);
    connect(&aufzeichnung_, &Aufzeichnung::lampeUnbekannt, this, [this](int zeile, int spalte) {
        LampeMalen([zeile, spalte](QImage& bild, const MatrixGeometrie& g) { DiagnoseLampeUnbekanntZeichnen(bild, g, zeile, spalte); });
    });
    connect(&s, &DiagnoseSequenz::nummerGeaendert, this, &DiagnoseAnbindung::NummerZeigen);
    // A read that ran in between gave the controls back.
    connect(&aufzeichnung_, &Aufzeichnung::betreten, this, [this] {
        lesenButton_.setEnabled(false);
        zyklischNeuLesen_.setEnabled(false);
    });
    connect(&aufzeichnung_, &Aufzeichnung::anrufBegonnen, this, &DiagnoseAnbindung::AnrufZeigen);
    connect(&aufzeichnung_, &Aufzeichnung::auffaellig, &modell_, &VerbindungsModell::Markieren);
    connect(&aufzeichnung_, &Aufzeichnung::anrufBeendet, this, &DiagnoseAnbindung::AnrufAbrechnen);
    // Queued, as the recording's own: after the read sequence has gone idle.
    connect(&teile.lesen, &LeseSequenz::lesenAbgeschlossen, this, &DiagnoseAnbindung::LesenAbgeschlossen,
            Qt::QueuedConnection);
}

// Does nothing without a running recording, so read controls that something else has disabled are
// not released here. The page number does not matter.
void DiagnoseAnbindung::SeiteVerlassen(int)
{
    if (!aufzeichnung_.Aktiv())
        return;
    aufzeichnung_.Ausschalten();
    lesenButton_.setEnabled(true);
    zyklischNeuLesen_.setEnabled(true);
}

void DiagnoseAnbindung::SeiteGewaehlt(int neueSeite)
{
    if (IstDiagnoseseite(neueSeite))
        Einschalten();
}

void DiagnoseAnbindung::SeiteAbgleichen(int seite)
{
    if (IstDiagnoseseite(seite))
        Einschalten();
    else
        SeiteVerlassen(seite);
}

void DiagnoseAnbindung::Einschalten()
{
    lesenButton_.setEnabled(false);
    zyklischNeuLesen_.setEnabled(false);
    aufzeichnung_.Einschalten();
}

void DiagnoseAnbindung::LesenAbgeschlossen()
{
    // The flag is cleared by the first completed read whatever the start option says, so later
    // reads never change the page.
    if (!std::exchange(ersteLesung_, false))
        return;
    if (startMitDiagnose_ && startMitDiagnose_()) {
        mainPageControl_.setCurrentIndex(int(Hauptseite::DiagnoseModus));
        // Called directly, because the page change signals report only changes made by the user.
        Einschalten();
    }
}

void DiagnoseAnbindung::Alarmieren()
{
    // A visible window needs no alert, and seeing it rearms the alarm for the next time it is
    // hidden.
    if (!fensterVerborgen_()) {
        // Every way back into the window sets the tray icon to "SMALL" again.
        alarmGezeigt_ = false;
        return;
    }
    // Blocks arrive repeatedly; once the icon shows the alarm, further ones neither beep nor
    // signal until it is reset. Only setting 0 sets this flag.
    if (alarmGezeigt_)
        return;
    const int aktion = aktionDiagnose_();
    if (aktion == 0) {
        alarmGezeigt_ = true;
        emit alarm();
    }
    // Setting 0 signals the alarm and beeps, 1 shows the window, and 2 beeps and shows the window
    // without the alarm icon.
    if (aktion == 0 || aktion == 2)
        piepen_();
    if (aktion == 1 || aktion == 2) {
        // The page is chosen before the signal, so the window comes up with it.
        mainPageControl_.setCurrentIndex(int(Hauptseite::DiagnoseModus));
        emit fensterZeigen();
    }
}

void DiagnoseAnbindung::LampeZeichnen(int zeile, int spalte, bool an)
{
    LampeMalen([zeile, spalte, an](QImage& bild, const MatrixGeometrie& g) {
        DiagnoseLampeZeichnen(bild, g, zeile, spalte, an);
    });
}

// The pixmap in the label is the only store of the lamp states, so each change is painted onto the
// picture already there. The empty grid is drawn at the label's size when there is no picture yet.
void DiagnoseAnbindung::LampeMalen(const std::function<void(QImage&, const MatrixGeometrie&)>& malen)
{
    QLabel& matrix = *seiten_.DiagnoseModus().DiagnoseMatrix;
    QImage bild = matrix.pixmap().toImage();
    if (bild.isNull())
        bild = DiagnoseGitter(matrix.size(), geometrie_);
    malen(bild, geometrie_);
    matrix.setPixmap(QPixmap::fromImage(bild));
}

void DiagnoseAnbindung::NummerZeigen(int nebenstelle, const QString& text)
{
    // The value is used directly as an index, so it counts from 0 and is not an extension number
    // such as 21.
    nummern_[static_cast<std::size_t>(nebenstelle)]->setText(text);
}

void DiagnoseAnbindung::AnrufZeigen(int eintrag, const Anrufereignis& anruf)
{
    // The recording numbers its calls from 0 as the list does its rows.
    [[maybe_unused]] const int zeile = modell_.Anhaengen(anruf.beginn, anruf.nebenstelle, anruf.rufnummer, anruf.name);
    // AnrufAbrechnen later uses the entry as the row, so both must agree. The check vanishes in
    // release builds, which would leave the variable unused.
    Q_ASSERT(zeile == eintrag);
}

void DiagnoseAnbindung::AnrufAbrechnen(int eintrag, const Anrufereignis& anruf)
{
    modell_.Abrechnen(eintrag, {anruf.einheiten, anruf.kosten, anruf.dauerSekunden});
}
