#include "SteuerelementeFreigeben.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <cstdlib>

namespace {

// Once the value is this far from the extension numbers, the remaining characters can only
// move it further away (each step multiplies by ten and adds less than 2^16), so the loop
// may stop there instead of overflowing on a long text.
constexpr qint64 Ausserhalb = 10'000'000;

void Reihe(QStringList& namen, const char* stamm, int von, int bis)
{
    for (int i = von; i <= bis; ++i)
        namen << QString::fromLatin1(stamm) + QString::number(i);
}

QString TextVon(const QWidget* steuerelement)
{
    if (const auto* feld = qobject_cast<const QLineEdit*>(steuerelement))
        return feld->text();
    if (const auto* liste = qobject_cast<const QComboBox*>(steuerelement))
        return liste->currentText();
    if (const auto* beschriftung = qobject_cast<const QLabel*>(steuerelement))
        return beschriftung->text();
    return {};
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
    return wert >= 21 && wert <= 20 + anzahlAnschluesse;
}

QStringList FreigabeSteuerelemente(const FreigabeUmstaende& umstaende,
                                   const QString& rufumleitungsZiel)
{
    QStringList namen{QStringLiteral("MainPageControl"), QStringLiteral("OeffnenButton")};
    if (umstaende.vollstaendig)
        namen << QStringLiteral("SpeichernButton") << QStringLiteral("SchreibenButton");
    namen << QStringLiteral("DruckenButton") << QStringLiteral("LesenButton")
          << QStringLiteral("ZyklischNeuLesen") << QStringLiteral("HilfeButton")
          << QStringLiteral("BeendenButton") << QStringLiteral("MSNAuswahl")
          << QStringLiteral("TelefonNummer");
    Reihe(namen, "Zuordnung", 21, 20 + umstaende.anzahlAnschluesse);
    namen << QStringLiteral("abAuswahl") << QStringLiteral("GebuehrenImpuls")
          << QStringLiteral("SpontaneAmtsholung") << QStringLiteral("BerechtigungsAuswahl")
          << QStringLiteral("DienstAuswahl") << QStringLiteral("GebuehrenEinheiten")
          << QStringLiteral("GebuehrenUebertragen") << QStringLiteral("Rufumleitung");
    if (umstaende.firmwareNummer >= 200) {
        if (RufumleitungZielIstEigenerAnschluss(rufumleitungsZiel, umstaende.anzahlAnschluesse))
            namen << QStringLiteral("ComboBoxRufUmleitung");
        namen << QStringLiteral("ComboBoxRufRhytmus");
    }
    if (umstaende.firmwareNummer >= 195)
        namen << QStringLiteral("ListBoxAnklopfen");
    namen << QStringLiteral("PIN") << QStringLiteral("ComboBoxMessageOnHold");
    Reihe(namen, "EditUhrzeit", 1, 6);
    Reihe(namen, "EditDateiname", 1, 6);
    Reihe(namen, "MoFr", 1, 6);
    Reihe(namen, "SaSo", 1, 6);
    Reihe(namen, "ButtonDurchsuchen", 1, 6);
    namen << QStringLiteral("COMSchnittstelle") << QStringLiteral("ComboAktionDiagnose")
          << QStringLiteral("WartezeitEingabe") << QStringLiteral("WarteZeitStoerung")
          << QStringLiteral("UpDownWartezeit") << QStringLiteral("CheckBoxDruckenMitRand")
          << QStringLiteral("FontComboBox");
    return namen;
}

QStringList FirmwareZuAltSteuerelemente()
{
    return {QStringLiteral("LesenButton"), QStringLiteral("HilfeButton"), QStringLiteral("BeendenButton")};
}

void SteuerelementeFreigeben(QWidget& fenster, bool ein, const FreigabeUmstaende& umstaende)
{
    const QString ziel = TextVon(fenster.findChild<QWidget*>(QStringLiteral("Rufumleitung")));
    const QStringList nurDiese = ein && umstaende.zuAlteFirmware ? FirmwareZuAltSteuerelemente()
                                                                 : QStringList();
    // Switched all together, also when some are left off: whatever a time-out or another
    // path enables, an unserved system and an incomplete image stay unwritable.
    FreigabeUmstaende alle = umstaende;
    alle.vollstaendig = true;
    const QStringList erlaubt = FreigabeSteuerelemente(umstaende, ziel);
    for (const QString& name : FreigabeSteuerelemente(alle, ziel)) {
        auto* steuerelement = fenster.findChild<QWidget*>(name);
        if (!steuerelement)
            continue;
        const bool an = ein && erlaubt.contains(name) && (nurDiese.isEmpty() || nurDiese.contains(name));
        steuerelement->setEnabled(an);
    }
}
