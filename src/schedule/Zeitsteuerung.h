#pragma once

#include "zeitplan/Zeitplan.h"

#include "link/Ablauf.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <deque>
#include <functional>

class Einstellungen;
class KonfigurierSequenz;
class Leitungsfuehrung;
class QCheckBox;
class QLineEdit;
class QWidget;
class KonfigurationsDateien;
class SequenzAnzeige;
namespace Ui {
class ZeitParametrierung;
}

// The time control: the six rows of the sub-page "Zeitsteuerung", their place in the
// settings file, and the tick step that loads a saved configuration at its minute and
// writes it into the telephone system. The password is asked when the row falls due; the
// load and transfer then wait for the line as a job, for at most a quarter of an hour.
class Zeitsteuerung : public QObject
{
    Q_OBJECT

public:
    static constexpr int kZeilen = 6;
    // How long a due row waits for the line before it is given up.
    static constexpr qint64 kWartezeitSekunden = 15 * 60;

    // The file chooser of the "..." buttons: it answers kontext with the chosen file once it
    // has closed, empty when cancelled.
    using ZeitOpenDialog = std::function<void(const QObject* kontext, std::function<void(const QString& datei)> antwort)>;

    struct Teile
    {
        Ui::ZeitParametrierung& seite;
        // The sub-page the form is set up on, which declares the columns of the rows.
        const QWidget& seitenWidget;
        Leitungsfuehrung& fuehrung;
        KonfigurationsDateien& dateien;
        KonfigurierSequenz& konfigurieren;
        // The status line, for a row given up.
        SequenzAnzeige& anzeige;
        // Where the rows are saved.
        QString iniDateiname;
        // The first read is complete; before that the time control does not run.
        std::function<bool()> erstesLesenFertig;
        // Parent of the file chooser.
        QWidget* fenster = nullptr;
    };

    explicit Zeitsteuerung(const Teile& teile, QObject* parent = nullptr);

    // Fills the rows from the settings file at start.
    void Lesen(const Einstellungen& einstellungen);
    // One tick of the one-second timer: the time read for it and the wall-clock minutes
    // new at this tick.
    void Sekunde(const QDateTime& jetzt, const QList<QDateTime>& neueMinuten);

    void ButtonDurchsuchenClick(int zeile);
    void OnZeitenSpeichernClick();

    void ZeitOpenDialogSetzen(ZeitOpenDialog dialog) { dialog_ = std::move(dialog); }

signals:
    // A settings write was refused; the text names the file.
    void einstellungsFehler(const QString& text);

private:
    struct Wartend
    {
        int nummer;
        QString datei;
        QDateTime seit;
    };

    std::array<ZeitZeile, kZeilen> Zeilen() const;
    void DateiGewaehlt(int zeile, const QString& datei);
    void Fragen();
    Ablauf Ausfuehren(int nummer);
    void Verfallen(const QDateTime& jetzt);

    Leitungsfuehrung& fuehrung_;
    KonfigurationsDateien& dateien_;
    KonfigurierSequenz& konfigurieren_;
    SequenzAnzeige& anzeige_;
    std::function<bool()> erstesLesenFertig_;
    ZeitOpenDialog dialog_;
    QString iniDateiname_;
    std::array<QLineEdit*, kZeilen> uhrzeit_{};
    std::array<QLineEdit*, kZeilen> dateiname_{};
    std::array<QCheckBox*, kZeilen> moFr_{};
    std::array<QCheckBox*, kZeilen> saSo_{};
    // Due rows whose password is still to be asked, and those queued for the line.
    std::deque<Wartend> zuFragen_;
    std::deque<Wartend> wartend_;
    int naechsteNummer_ = 0;
    bool fragt_ = false;
};
