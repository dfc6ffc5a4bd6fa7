#pragma once

#include "Zeitplan.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class Einstellungen;
class KonfigurierSequenz;
class Leitungsfuehrung;
class QCheckBox;
class QLineEdit;
class QWidget;
class KonfigurationsDateien;
namespace Ui {
class ZeitParametrierung;
}

// The time control: the six rows of the sub-page "Zeitsteuerung", their place in the
// settings file, and the tick step that loads a saved configuration at its minute and
// writes it into the telephone system.
class Zeitsteuerung : public QObject
{
    Q_OBJECT

public:
    static constexpr int kZeilen = 6;
    // Outlasts the up to 60 ticks in which a row's minute matches.
    static constexpr int kSperre = 61;

    // The file chooser of the "..." buttons: the chosen file, empty when cancelled.
    using ZeitOpenDialog = std::function<QString()>;

    struct Teile
    {
        Ui::ZeitParametrierung& seite;
        Leitungsfuehrung& fuehrung;
        KonfigurationsDateien& dateien;
        KonfigurierSequenz& konfigurieren;
        // The first read is complete; before that the time control does not run.
        std::function<bool()> erstesLesenFertig;
        // Parent of the file chooser.
        QWidget* fenster = nullptr;
    };

    explicit Zeitsteuerung(const Teile& teile, QObject* parent = nullptr);

    // Fills the rows from the settings file at start; later writes go to the same file.
    void Lesen(const Einstellungen& einstellungen);
    // One tick of the one-second timer, with the time read for this tick.
    void Sekunde(const QDateTime& jetzt);

    void ButtonDurchsuchenClick(int zeile);
    void OnZeitenSpeichernClick();

    void ZeitOpenDialogSetzen(ZeitOpenDialog dialog) { dialog_ = std::move(dialog); }

signals:
    // A settings write was refused; the text names the file.
    void einstellungsFehler(const QString& text);

private:
    std::array<ZeitZeile, kZeilen> Zeilen() const;
    void Ausfuehren();
    void KonfigurierenNachLaden(const QString& datei);

    Leitungsfuehrung& fuehrung_;
    KonfigurationsDateien& dateien_;
    KonfigurierSequenz& konfigurieren_;
    std::function<bool()> erstesLesenFertig_;
    ZeitOpenDialog dialog_;
    QString iniDateiname_;
    std::array<QLineEdit*, kZeilen> uhrzeit_{};
    std::array<QLineEdit*, kZeilen> dateiname_{};
    std::array<QCheckBox*, kZeilen> moFr_{};
    std::array<QCheckBox*, kZeilen> saSo_{};
    int sperre_ = 0;
    // A due row whose load waits for the line; it runs once the line is free, as long
    // as its hold-off lasts.
    QString ausstehend_;
};
