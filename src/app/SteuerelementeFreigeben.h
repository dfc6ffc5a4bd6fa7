#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace Ui {
class HauptFenster;
class TabParametrierung;
class abParametrierung;
}

// What the busy switch needs to know about the connected system.
struct FreigabeUmstaende
{
    int firmwareNummer = 0;    // major * 100 + minor
    int anzahlAnschluesse = 8; // a/b ports: 3 or 8
    // The image holds a whole configuration; only then may it be written back or saved.
    bool vollstaendig = true;
    // The system's firmware is known and too old to be served: only reading again, help
    // and quitting are offered.
    bool zuAlteFirmware = false;
};

// The forms whose controls the busy switch treats by what the data say rather than by what
// the form declares. A form whose page is not built yet is null.
struct FreigabeFormulare
{
    const Ui::HauptFenster* haupt = nullptr;
    const Ui::TabParametrierung* parametrierung = nullptr;
    const Ui::abParametrierung* anschlussParameter = nullptr;
};

// Whether a forwarding target names one of the system's own extensions (21 .. 20 + ports).
// The text is read digit by digit without checking the characters, as the device's own
// editor does, so stray characters shift the value instead of being refused.
bool RufumleitungZielIstEigenerAnschluss(const QString& ziel, int anzahlAnschluesse);

// The controls below fenster that follow the busy state, in the order of the widget tree:
// those whose form declares it (FormularEigenschaft::FolgtBelegung), except controls whose
// feature the firmware lacks, those of extensions the system does not have, and the
// forwarding cadence choice unless the forwarding target is an own extension. With
// vollstaendig false, saving and writing back are left out too.
QList<QWidget*> FreigabeSteuerelemente(const QWidget& fenster, const FreigabeUmstaende& umstaende,
                                       const FreigabeFormulare& formulare);

// Enables or disables the operating controls below fenster together, so that no second
// sequence with the telephone system can start while one runs. A control whose page is not
// built is simply not there.
void SteuerelementeFreigeben(QWidget& fenster, bool ein, const FreigabeUmstaende& umstaende,
                             const FreigabeFormulare& formulare);
