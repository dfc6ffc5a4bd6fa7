#include "views/Uebersicht.h"

#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "model/Wertetabellen.h"
#include "views/Farben.h"
#include "views/Steuerelement.h"
#include "views/UebersichtTexte.h"

#include <QLabel>

namespace {

constexpr int Anschluesse = KonfigurationsAbbild::MaxAnschluesse;
constexpr int MSNs = KonfigurationsAbbild::AnzahlMSN;

QLabel* Label(const QWidget* seite, const QString& name)
{
    return Steuerelement<QLabel>(seite, name);
}

QString Nummer(int k)
{
    return QString::number(20 + k);
}

bool Bit(unsigned maske, int nummer)
{
    return (maske >> (nummer - 1)) & 1U;
}

} // namespace

TUebersicht::TUebersicht(const Seiten& seiten, const MatrixGeometrie& geometrie)
{
    const QWidget* k = seiten.Konfiguration;
    protokoll_ = Label(k, QStringLiteral("Protokoll"));
    anschlussart_ = Label(k, QStringLiteral("Anschlussart"));
    s0Extern_ = Label(k, QStringLiteral("S0Extern"));
    s0Intern_ = Label(k, QStringLiteral("S0Intern"));
    abSchnittstellen_ = Label(k, QStringLiteral("abSchnittstellen"));
    firmware_ = Label(k, QStringLiteral("Firmware"));
    musicOnHold_ = Label(k, QStringLiteral("MusicOnHold"));
    messageOnHold_ = Label(k, QStringLiteral("MessageOnHold"));
    for (int m = 0; m < MSNs; ++m) {
        msn_[std::size_t(m)] = Label(k, QStringLiteral("MSN%1").arg(m));
        rhythmus_[std::size_t(m)] = Label(k, QStringLiteral("RhytmusMSN%1").arg(m));
    }

    const std::array<const QWidget*, 3> bezeichnungsSeiten{seiten.Zuordnung, seiten.Berechtigungen,
                                                           seiten.Anklopfen};
    const std::array<QChar, 3> endung{u'a', u'b', u'd'};
    for (int i = 0; i < Anschluesse; ++i) {
        const QString n = Nummer(i + 1);
        for (std::size_t s = 0; s < bezeichnungsSeiten.size(); ++s)
            bezeichnungen_[s][std::size_t(i)] =
                Label(bezeichnungsSeiten[s], QStringLiteral("Bezeichnung") + n + endung[s]);
        berechtigung_[std::size_t(i)] = Label(seiten.Berechtigungen, QStringLiteral("Berechtigung") + n);
        dienst_[std::size_t(i)] = Label(seiten.Berechtigungen, QStringLiteral("Dienst") + n);
        umleitungZiel_[std::size_t(i)] = Label(seiten.Zuordnung, QStringLiteral("Rufumleitung") + n);
        umleitungKennung_[std::size_t(i)] = Label(seiten.Zuordnung, QStringLiteral("RufUmlKennung") + n);
        impuls_[std::size_t(i)] = std::make_unique<KastenBild>(
            Label(seiten.Berechtigungen, QStringLiteral("ImpulsMatrix") + n));
        amtsholung_[std::size_t(i)] = std::make_unique<KastenBild>(
            Label(seiten.Berechtigungen, QStringLiteral("Amtsholung") + n));
    }
    zuordnungMatrix_ = std::make_unique<KastenBild>(
        Label(seiten.Zuordnung, QStringLiteral("MSNMatrixZuordnung")), geometrie, MSNs, false);
    anklopfenMSNMatrix_ = std::make_unique<KastenBild>(
        Label(seiten.Anklopfen, QStringLiteral("MSNMatrixAnklopfen")), geometrie, MSNs, false);
    anklopfenAnschlussMatrix_ = std::make_unique<KastenBild>(
        Label(seiten.Anklopfen, QStringLiteral("abMatrixAnklopfen")), geometrie, Anschluesse, true);
}

TUebersicht::~TUebersicht() = default;

void TUebersicht::GrundkonfigurationZeigen(KonfigurationsAbbild& abbild, Anschlusswerte& werte)
{
    LabelZeigen(protokoll_, ProtokollText(abbild.Protokoll()), FarbeAbbild);
    LabelZeigen(anschlussart_, AnschlussartText(abbild.Anschlussart()), FarbeAbbild);

    LabelZeigen(musicOnHold_, JaNeinText(abbild.MusicOnHold()), FarbeAbbild);
    werte.MusicOnHoldAngezeigt = abbild.MusicOnHold();
    LabelZeigen(messageOnHold_, MessageOnHoldText(abbild.MusicOnHold(), abbild.MessageOnHold()),
                FarbeAbbild);
    werte.MessageOnHoldAngezeigt = abbild.MessageOnHold();

    LabelZeigen(s0Extern_, QString::number(abbild.S0Extern()), FarbeAbbild);
    LabelZeigen(s0Intern_, QString::number(abbild.S0Intern()), FarbeAbbild);

    abbild.AbgeleiteteWerteSetzen();
    LabelZeigen(abSchnittstellen_, QString::number(abbild.AbSchnittstellen()), FarbeAbbild);
    AbwesendeSperren(abbild.AnzahlAnschluesse());

    LabelZeigen(firmware_, abbild.FirmwareText(), FarbeAbbild);
    for (int m = 1; m <= MSNs; ++m) {
        const QString nummer = abbild.MSN(m);
        LabelZeigen(MSN(m), nummer, FarbeAbbild);
        LabelZeigen(Rhythmus(m), RhythmusText(nummer, abbild.FirmwareNummer(), abbild.RufRhythmus(m)),
                    FarbeAbbild);
        werte.RhythmusAngezeigt[std::size_t(m)] = abbild.RufRhythmus(m);
    }
}

void TUebersicht::AbwesendeSperren(int anzahl)
{
    zuordnungMatrix_->Leeren();
    anklopfenMSNMatrix_->Leeren();
    anklopfenAnschlussMatrix_->Leeren();
    for (int k = 1; k <= Anschluesse; ++k) {
        const bool vorhanden = k <= anzahl;
        for (auto& seite : bezeichnungen_)
            if (QLabel* bezeichnung = seite[std::size_t(k - 1)])
                bezeichnung->setEnabled(vorhanden);
        Impuls(k).Leeren();
        Amtsholung(k).Leeren();
        if (vorhanden)
            continue;
        for (int m = 1; m <= MSNs; ++m) {
            zuordnungMatrix_->Sperren(m, k);
            anklopfenMSNMatrix_->Sperren(m, k);
        }
        for (int j = 1; j <= Anschluesse; ++j)
            if (j != k) {
                anklopfenAnschlussMatrix_->Sperren(j, k); // row of the absent port
                anklopfenAnschlussMatrix_->Sperren(k, j); // its column in every row
            }
        Impuls(k).Sperren(1, 1);
        Amtsholung(k).Sperren(1, 1);
    }
}

void TUebersicht::EndgeraetekonfigurationZeigen(const KonfigurationsAbbild& abbild,
                                                Anschlusswerte& werte)
{
    const int anzahl = abbild.AnzahlAnschluesse();
    for (int k = 1; k <= anzahl; ++k)
        NebenstelleZeigen(abbild, werte, k);
    // Absent ports show nothing, not what an earlier, larger system held.
    for (int k = anzahl + 1; k <= Anschluesse; ++k)
        for (QLabel* label : {Berechtigung(k), Dienst(k), UmleitungZiel(k), UmleitungKennung(k)})
            LabelZeigen(label, QString(), FarbeAbbild);

    for (int m = 1; m <= MSNs; ++m)
        for (int k = 1; k <= anzahl; ++k) {
            const bool klingelt = abbild.KlingeltFuer(m, k);
            werte.Zuordnung[std::size_t(m)][std::size_t(k)] = klingelt;
            zuordnungMatrix_->Zeigen(m, k, klingelt, FarbeAbbild);
        }
}

void TUebersicht::NebenstelleZeigen(const KonfigurationsAbbild& abbild, Anschlusswerte& werte, int k)
{
    const auto i = std::size_t(k);
    werte.Berechtigung[i] = abbild.Berechtigung(k);
    LabelZeigen(Berechtigung(k), BerechtigungsText(werte.Berechtigung[i]), FarbeAbbild);
    werte.Dienst[i] = abbild.Dienst(k);
    LabelZeigen(Dienst(k), DienstText(werte.Dienst[i]), FarbeAbbild);

    werte.SpontaneAmtsholung[i] = abbild.SpontaneAmtsholung(k);
    Amtsholung(k).Zeigen(1, 1, werte.SpontaneAmtsholung[i], FarbeAbbild);

    werte.AnklopfenAnschluesse[i] = abbild.AnklopfenAnschluesse(k);
    for (int j = 1; j <= abbild.AnzahlAnschluesse(); ++j)
        if (j != k)
            anklopfenAnschlussMatrix_->Zeigen(j, k, Bit(werte.AnklopfenAnschluesse[i], j), FarbeAbbild);

    werte.AnklopfenMSN[i] = abbild.AnklopfenMSN(k);
    for (int m = 1; m <= MSNs; ++m)
        anklopfenMSNMatrix_->Zeigen(m, k, Bit(werte.AnklopfenMSN[i], m), FarbeAbbild);

    werte.Gebuehrenimpuls[i] = abbild.Gebuehrenimpuls(k);
    Impuls(k).Zeigen(1, 1, werte.Gebuehrenimpuls[i], FarbeAbbild);

    werte.PIN[i] = abbild.PIN(k);
    UmleitungZeigen(abbild, werte, k);
}

void TUebersicht::UmleitungZeigen(const KonfigurationsAbbild& abbild, Anschlusswerte& werte, int k)
{
    const UmleitungsAnzeige anzeige = UmleitungLesen(abbild, k);
    LabelZeigen(UmleitungZiel(k), anzeige.Ziel, FarbeAbbild);
    LabelZeigen(UmleitungKennung(k), anzeige.Kennung, FarbeAbbild);
    werte.UmleitungsText[std::size_t(k)] = anzeige.Ziel;
    werte.UmleitungsBedingung[std::size_t(k)] = anzeige.Bedingung;
}
