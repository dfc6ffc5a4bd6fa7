#include "AnsichtFixture.h"

#include <QApplication>
#include <QPixmap>

namespace {

QRect Rechteck(const QWidget* seite, const QString& name)
{
    return seite->findChild<QWidget*>(name)->geometry();
}

MatrixGeometrie GeometrieAus(const QWidget* zuordnung)
{
    std::array<QRect, 10> spalten;
    for (int s = 0; s < 10; ++s)
        spalten[std::size_t(s)] = Rechteck(zuordnung, QStringLiteral("Text%1").arg(s));
    std::array<QRect, 8> zeilen;
    for (int z = 0; z < 8; ++z)
        zeilen[std::size_t(z)] = Rechteck(zuordnung, QStringLiteral("Text%1a").arg(21 + z));
    const std::array<QRect, 9> diagnose{};
    return MatrixGeometrieBerechnen(spalten, zeilen, diagnose, QRect());
}

QWidget* Seite(QWidget* eltern)
{
    auto* seite = new QWidget(eltern);
    return seite;
}

} // namespace

QColor Gesperrt()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

AnsichtFixture::AnsichtFixture()
    : konfiguration(Seite(&fenster)), zuordnung(Seite(&fenster)), berechtigungen(Seite(&fenster)),
      anklopfen(Seite(&fenster)), grundParameter(Seite(&fenster)), anschlussParameter(Seite(&fenster)),
      gebuehren(Seite(&fenster)), kurzwahlen(Seite(&fenster))
{
    uiKonfiguration.setupUi(konfiguration);
    uiZuordnung.setupUi(zuordnung);
    uiBerechtigungen.setupUi(berechtigungen);
    uiAnklopfen.setupUi(anklopfen);
    uiGrund.setupUi(grundParameter);
    uiAnschluss.setupUi(anschlussParameter);
    uiGebuehren.setupUi(gebuehren);
    uiKurzwahlen.setupUi(kurzwahlen);
    geometrie = GeometrieAus(zuordnung);
    ansicht = std::make_unique<KonfigurationsAnsicht>(
        KonfigurationsAnsicht::Seiten{uiKonfiguration, uiZuordnung, uiBerechtigungen, uiAnklopfen, uiGrund,
                                      uiAnschluss, grundParameter, anschlussParameter, uiGebuehren,
                                      uiKurzwahlen},
        abbild, werte, geometrie, [this] { return ruhe; });
}

AnsichtFixture::~AnsichtFixture() = default;

void AnsichtFixture::Anzeigen()
{
    ansicht->GrundkonfigurationAnzeigen();
    ansicht->EndgeraetekonfigurationAnzeigen();
}

KonfigurationsAbbild AnsichtFixture::Beispielanlage(int ports, int firmware)
{
    KonfigurationsAbbild a;
    a.AnschlussartSetzen(1);
    a.AbSchnittstellenSetzen(std::uint8_t(ports));
    a.ProtokollSetzen(1);
    a.FirmwareSetzen(std::uint8_t(firmware / 100), std::uint8_t(firmware % 100));
    a.S0InternSetzen(1);
    a.S0ExternSetzen(1);
    a.AbgeleiteteWerteSetzen();
    for (int m = 1; m <= 10; ++m)
        a.MSNSetzen(m, QString());
    a.MSNSetzen(1, QStringLiteral("4711001"));
    a.MSNSetzen(2, QStringLiteral("4711002"));
    a.MSNSetzen(10, QStringLiteral("4711010"));
    a.MSNZuordnungSetzen(1, 0b0000'0011); // 21, 22
    a.MSNZuordnungSetzen(2, 0b0000'0100); // 23
    a.MSNZuordnungSetzen(10, std::uint8_t(ports == 8 ? 0b1000'0001 : 0b0000'0001));
    a.RufRhythmusSetzen(1, 0);
    a.RufRhythmusSetzen(2, 1);
    a.RufRhythmusSetzen(10, 3);
    a.MessageOnHoldSetzen(0);
    for (int k = 1; k <= ports; ++k) {
        a.BerechtigungSetzen(k, std::uint8_t(k % 5));
        a.DienstSetzen(k, 0);
        a.UmleitungsnummerSetzen(k, QString());
        a.PINSetzen(k, QStringLiteral("1234"));
    }
    a.DienstSetzen(3, 1); // 23: Fax G3
    a.GebuehrenimpulsSetzen(1, true);
    a.SpontaneAmtsholungSetzen(2, true);
    a.AnklopfenMSNSetzen(1, 0b10'0000'0001); // MSN 1 and MSN 10 may knock at 21
    a.AnklopfenAnschluesseSetzen(1, 0b0000'0010); // 22 may knock at 21
    a.UmleitungSofortSetzen(2, 1);
    a.UmleitungsnummerSetzen(2, QStringLiteral("0301234"));
    a.UmleitungBesetztSetzen(1, 2);
    a.EinheitenSetzen(1, 120);
    return a;
}

QColor AnsichtFixture::ZellFarbe(const QString& bild, int spalte, int zeile) const
{
    const QImage b = Label(bild)->pixmap().toImage();
    const QPoint zelle(geometrie.SpaltenVersatz[std::size_t(spalte - 1)],
                       geometrie.ZeilenVersatz[std::size_t(zeile - 1)]);
    return b.pixelColor(zelle + QPoint(8, 9));
}

QColor AnsichtFixture::KastenFarbe(const QString& bild) const
{
    return Label(bild)->pixmap().toImage().pixelColor(8, 9);
}
