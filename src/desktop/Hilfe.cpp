#include "Hilfe.h"

#include "settings/ProgrammPfade.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <utility>

namespace {

constexpr std::array<int, 13> SeitenNummern{
    100, // Konfiguration
    101, // Zuordnung
    102, // Berechtigungen
    116, // Anklopfen
    117, // Gebühren
    118, // Gebührenaufteilung
    125, // Kurzwahlen
    130, // Verbindungen
    131, // Diagnosemodus
    106, // Anlagen-Parameter (its sub-pages have their own)
    136, // Wecker
    137, // Programm-Parameter
    138, // Info
};

constexpr std::array<int, 4> UnterseitenNummern{106, 133, 134, 135};

const std::pair<const char*, int> Steuerelemente[] = {
    {"OeffnenButton", 103}, {"SpeichernButton", 104}, {"SchreibenButton", 105},
    {"MSNAuswahl", 107}, {"TelefonNummer", 108}, {"abAuswahl", 110}, {"GebuehrenImpuls", 111},
    {"SpontaneAmtsholung", 112}, {"BerechtigungsAuswahl", 113}, {"DienstAuswahl", 114},
    {"GebuehrenEinheiten", 115}, {"DruckenButton", 119}, {"GebuehrenUebertragen", 120},
    {"Rufumleitung", 121}, {"ComboBoxMessageOnHold", 122}, {"ComboBoxRufRhytmus", 123}, {"PIN", 124},
    {"EditAltesPasswort", 126}, {"EditNeuesPasswort1", 127}, {"EditNeuesPasswort2", 128},
    {"PasswortMerken", 129}, {"ComboBoxRufUmleitung", 132}, {"LesenButton", 139}, {"HilfeButton", 140},
    {"ListBoxAnklopfen", 141}, {"BeendenButton", 142}, {"ZyklischNeuLesen", 143},
    {"COMSchnittstelle", 144}, {"ComboAktionDiagnose", 145}, {"WartezeitEingabe", 146},
    {"WarteZeitStoerung", 147}, {"FontComboBox", 148}, {"CheckBoxDruckenMitRand", 149},
};

} // namespace

int HilfeKontext(Hauptseite seite, Parametrierseite unterseite)
{
    if (seite == Hauptseite::Parametrierung)
        return UnterseitenNummern.at(std::size_t(unterseite));
    return SeitenNummern.at(std::size_t(seite));
}

int HilfeKontext(const QString& steuerelement)
{
    if (steuerelement.startsWith(QStringLiteral("Zuordnung")) && steuerelement.size() == 11)
        return 109; // Zuordnung21 .. Zuordnung28
    for (const auto& [name, nummer] : Steuerelemente)
        if (steuerelement == QLatin1String(name))
            return nummer;
    return 0;
}

QString HilfeDateiFinden()
{
    const QString daneben = ProgrammPfade::HilfeDatei();
    const QString installiert = QDir(QFileInfo(ProgrammPfade::ProgrammDatei()).absolutePath())
                                    .filePath(QStringLiteral("../share/winquarn/winquarn.html"));
    const QString system =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("winquarn/winquarn.html"));
    for (const QString& pfad : {daneben, installiert, system})
        if (!pfad.isEmpty() && QFileInfo::exists(pfad))
            return QFileInfo(pfad).canonicalFilePath();
    return daneben;
}

QUrl HilfeAdresse(const QString& datei, int kontext)
{
    QUrl adresse = QUrl::fromLocalFile(datei);
    if (kontext > 0)
        adresse.setFragment(QString::number(kontext));
    return adresse;
}

Hilfe::Hilfe(QWidget& fenster, QTabWidget& mainPageControl, QTabWidget& parametrierung, Oeffnen oeffnen,
             QObject* parent)
    : QObject(parent), fenster_(fenster), mainPageControl_(mainPageControl), parametrierung_(parametrierung),
      oeffnen_(oeffnen ? std::move(oeffnen) : Oeffnen(&QDesktopServices::openUrl))
{
    auto* taste = new QShortcut(QKeySequence(Qt::Key_F1), &fenster_);
    taste->setContext(Qt::WindowShortcut);
    connect(taste, &QShortcut::activated, this, &Hilfe::F1);
}

void Hilfe::HilfeButtonClick()
{
    oeffnen_(HilfeAdresse(HilfeDateiFinden(), SeitenKontext()));
}

void Hilfe::F1()
{
    const QWidget* fokus = QApplication::focusWidget();
    const int kontext = fokus ? HilfeKontext(fokus->objectName()) : 0;
    oeffnen_(HilfeAdresse(HilfeDateiFinden(), kontext > 0 ? kontext : SeitenKontext()));
}

int Hilfe::SeitenKontext() const
{
    return HilfeKontext(Hauptseite(mainPageControl_.currentIndex()), Parametrierseite(parametrierung_.currentIndex()));
}
