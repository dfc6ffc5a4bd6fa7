#include "SteuerelementeFreigeben.h"

#include "model/Nebenstellen.h"
#include "views/FormularEigenschaften.h"

#include "ui_HauptFenster.h"
#include "ui_TabParametrierung.h"
#include "ui_abParametrierung.h"

#include <QWidget>

#include <cstdlib>

namespace {

// Once the value is this far from the extension numbers, the remaining characters can only
// move it further away (each step multiplies by ten and adds less than 2^16), so the loop
// may stop there instead of overflowing on a long text.
constexpr qint64 Ausserhalb = 10'000'000;

// Controls of ports the system lacks (a three-port system has no 24 .. 28) are left alone.
bool AnschlussVorhanden(const QWidget& steuerelement, int anzahlAnschluesse)
{
    const QVariant anschluss = steuerelement.property(FormularEigenschaft::Anschluss);
    return !anschluss.isValid() || anschluss.toInt() <= Nebenstellennummer(anzahlAnschluesse);
}

bool Gesteuert(const QWidget& steuerelement, const FreigabeUmstaende& umstaende, bool eigenesZiel,
               const FreigabeFormulare& formulare)
{
    if (!steuerelement.property(FormularEigenschaft::FolgtBelegung).toBool())
        return false;
    if (steuerelement.property(FormularEigenschaft::MindestFirmware).toInt() > umstaende.firmwareNummer)
        return false;
    if (!AnschlussVorhanden(steuerelement, umstaende.anzahlAnschluesse))
        return false;
    const bool rufUmleitung =
        formulare.anschlussParameter && &steuerelement == formulare.anschlussParameter->ComboBoxRufUmleitung;
    return !rufUmleitung || eigenesZiel;
}

bool NurMitVollstaendigemAbbild(const QWidget* steuerelement, const FreigabeFormulare& formulare)
{
    return formulare.parametrierung && (steuerelement == formulare.parametrierung->SpeichernButton
                                        || steuerelement == formulare.parametrierung->SchreibenButton);
}

bool BeiZuAlterFirmware(const QWidget* steuerelement, const FreigabeFormulare& formulare)
{
    return formulare.haupt && (steuerelement == formulare.haupt->LesenButton
                               || steuerelement == formulare.haupt->HilfeButton);
}

QList<QWidget*> Gesteuerte(const QWidget& fenster, const FreigabeUmstaende& umstaende,
                           const FreigabeFormulare& formulare)
{
    const bool eigenesZiel = formulare.anschlussParameter
                             && RufumleitungZielIstEigenerAnschluss(formulare.anschlussParameter->Rufumleitung->text(),
                                                                    umstaende.anzahlAnschluesse);
    QList<QWidget*> steuerelemente;
    for (QWidget* steuerelement : fenster.findChildren<QWidget*>())
        if (Gesteuert(*steuerelement, umstaende, eigenesZiel, formulare))
            steuerelemente << steuerelement;
    return steuerelemente;
}

} // namespace

bool RufumleitungZielIstEigenerAnschluss(const QString& ziel, int anzahlAnschluesse)
{
    qint64 wert = 0;
    for (const QChar zeichen : ziel) {
        wert = wert * 10 + (zeichen.unicode() - u'0');
        if (std::llabs(wert) > Ausserhalb)
            return false;
    }
    return wert >= ErsteNebenstelle && wert <= Nebenstellennummer(anzahlAnschluesse);
}

QList<QWidget*> FreigabeSteuerelemente(const QWidget& fenster, const FreigabeUmstaende& umstaende,
                                       const FreigabeFormulare& formulare)
{
    QList<QWidget*> steuerelemente = Gesteuerte(fenster, umstaende, formulare);
    if (!umstaende.vollstaendig)
        steuerelemente.removeIf([&formulare](const QWidget* w) { return NurMitVollstaendigemAbbild(w, formulare); });
    return steuerelemente;
}

void SteuerelementeFreigeben(QWidget& fenster, bool ein, const FreigabeUmstaende& umstaende,
                             const FreigabeFormulare& formulare)
{
    const bool nurWenige = ein && umstaende.zuAlteFirmware;
    // Switched all together, also when some are left off: whatever a time-out or another
    // path enables, an unserved system and an incomplete image stay unwritable.
    for (QWidget* steuerelement : Gesteuerte(fenster, umstaende, formulare)) {
        const bool erlaubt = umstaende.vollstaendig || !NurMitVollstaendigemAbbild(steuerelement, formulare);
        const bool an = ein && erlaubt && (!nurWenige || BeiZuAlterFirmware(steuerelement, formulare));
        steuerelement->setEnabled(an);
    }
}
