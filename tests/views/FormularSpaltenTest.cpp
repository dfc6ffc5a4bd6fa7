#include "views/FormularSpalten.h"

#include "ui_AuswertungsDialog.h"
#include "ui_MSNParametrierung.h"
#include "ui_TabAnklopfen.h"
#include "ui_TabBerechtigungen.h"
#include "ui_TabDiagnoseModus.h"
#include "ui_TabGebuehren.h"
#include "ui_TabKonfiguration.h"
#include "ui_TabKurzwahlen.h"
#include "ui_TabSheetWecker.h"
#include "ui_TabZuordnung.h"
#include "ui_ZeitParametrierung.h"

#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QSet>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Formular
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> bauen;
};

template <typename Ui, typename Seite = QWidget> Formular Aus(const char* name)
{
    return {name, [] {
                auto seite = std::make_unique<Seite>();
                Ui ui;
                ui.setupUi(seite.get());
                return std::unique_ptr<QWidget>(std::move(seite));
            }};
}

class FormularSpalten : public ::testing::TestWithParam<Formular>
{};

// The code takes a column's controls from the form alone, so a row written twice or left
// out on a form would leave a null where a control is expected: every column of a page
// names exactly one kind of row and has each of its rows once, from the first without gap.
TEST_P(FormularSpalten, JedeSpalteHatJedeZeileEinmal)
{
    const std::unique_ptr<QWidget> seite = GetParam().bauen();
    QMap<QByteArray, QList<QWidget*>> spalten;
    for (QWidget* w : seite->findChildren<QWidget*>())
        if (const QByteArray spalte = w->property(FormularEigenschaft::Spalte).toByteArray(); !spalte.isEmpty())
            spalten[spalte] << w;
    ASSERT_FALSE(spalten.isEmpty());

    struct Zeilenart
    {
        const char* eigenschaft;
        int erste;
        int anzahl; // 0: from the first without gap, as many as the page has
    };
    const Zeilenart arten[] = {{FormularEigenschaft::Anschluss, ErsteNebenstelle, int(AnschlussZeilen)},
                               {FormularEigenschaft::Msn, 0, int(MsnZeilen)},
                               {FormularEigenschaft::Zeile, 1, 0}};
    for (auto it = spalten.cbegin(); it != spalten.cend(); ++it) {
        const QList<QWidget*>& steuerelemente = it.value();
        int gefunden = 0;
        for (const Zeilenart& art : arten) {
            if (!steuerelemente.first()->property(art.eigenschaft).isValid())
                continue;
            ++gefunden;
            const int anzahl = art.anzahl ? art.anzahl : int(steuerelemente.size());
            QSet<int> zeilen;
            for (const QWidget* w : steuerelemente) {
                const int zeile = w->property(art.eigenschaft).toInt() - art.erste;
                EXPECT_TRUE(zeile >= 0 && zeile < anzahl) << it.key().constData() << " " << qPrintable(w->objectName());
                zeilen.insert(zeile);
            }
            EXPECT_EQ(zeilen.size(), anzahl) << it.key().constData();
            EXPECT_EQ(steuerelemente.size(), anzahl) << it.key().constData();
        }
        EXPECT_EQ(gefunden, 1) << it.key().constData();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formulare, FormularSpalten,
    ::testing::Values(Aus<Ui::AuswertungsDialog, QDialog>("AuswertungsDialog"),
                      Aus<Ui::MSNParametrierung>("MSNParametrierung"), Aus<Ui::TabAnklopfen>("TabAnklopfen"),
                      Aus<Ui::TabBerechtigungen>("TabBerechtigungen"),
                      Aus<Ui::TabDiagnoseModus>("TabDiagnoseModus"), Aus<Ui::TabGebuehren>("TabGebuehren"),
                      Aus<Ui::TabKonfiguration>("TabKonfiguration"), Aus<Ui::TabKurzwahlen>("TabKurzwahlen"),
                      Aus<Ui::TabSheetWecker>("TabSheetWecker"), Aus<Ui::TabZuordnung>("TabZuordnung"),
                      Aus<Ui::ZeitParametrierung>("ZeitParametrierung")),
    [](const auto& info) { return std::string(info.param.name); });

// Numbered rows count from 1 on the form and from 0 in the array, like the extensions.
TEST(FormularSpalten, ZeilenVonEinsAufNullbasiert)
{
    QWidget seite;
    Ui::ZeitParametrierung ui;
    ui.setupUi(&seite);
    const std::array<QLineEdit*, 6> uhrzeit = ZeilenSpalte<QLineEdit, 6>(seite, FormularSpalte::Uhrzeit);
    EXPECT_EQ(uhrzeit[0], ui.EditUhrzeit1);
    EXPECT_EQ(uhrzeit[5], ui.EditUhrzeit6);
}

} // namespace
