#pragma once

#include <QByteArray>
#include <QChar>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "etude/Adaptations.h"

namespace Etude {

// « 90,0° : 6,967 m » or « 138,6° + 31,1° : 9,25 m de RG-213, 2,41 m de RG-11 »; « — » for a
// transformer.
QString TexteLongueurs(const Ligne::TOptionAdaptation& option, QChar ds);

// The match chosen, in a few words where it hangs: « stub 75 Ω : 6,967 m » for the calculator's
// section, « λ/4 RG-11 : 6,967 m », « RG-213 1,204 m + Échelle 450 0,715 m » from the loop down,
// « transformateur 1:4 ».
QString TexteSectionChoisie(const Ligne::TOptionAdaptation& option, QChar ds);

// What the trimmed loop gives at F through the match chosen: the calculator's sentence for its
// own section, else the same through the one chosen.
QString PhraseAjustageAdaptee(const TResultatAnalyse& resultat,
                              const TAdaptationAnalyse& adaptation, QChar ds);

// « 410 kHz », « plus de 2 130 kHz » where an edge lies past the wide sweep, « aucune » where the
// SWR never goes under 2.
QString TexteLargeurTos2(const Ligne::TOptionAdaptation& option, QChar ds);

// « 3,91 à 7,200 MHz »: the worst SWR at the transmitter across the band, and where.
QString TextePireBande(const Ligne::TOptionAdaptation& option, QChar ds);

// « 40 m (7,000–7,200 MHz) », « 7,000–7,100 MHz », « 5,303–5,409 MHz (F ± 1 %, hors des bandes) ».
QString TexteBandeEtudiee(const TBandeEtudiee& bande, QChar ds);

// « 40 m (7,000–7,200 MHz), SWR au poste 2 au plus »: the band and what it asks.
QString TexteExigenceBande(const TBandeEtudiee& bande, QChar ds);

// The band's judgement of a match in a JSON object: its worst SWR and where, whether it covers
// the band, the band, and its 2:1 band (`bande_swr2_khz`, null with `bande_swr2_min_khz` where
// it runs past the wide sweep).
void AjouterJugementBande(QJsonObject& objet, const Ligne::TOptionAdaptation& option,
                          const TBandeEtudiee& bande);

// « RG-213, 20,0 m : SWR 1,40 à l'antenne, 1,37 au poste ; pertes 0,42 dB, 90,8 W à la boucle
// pour 100 W »; « aucune descente » without one.
QString PhraseDescente(const TAdaptationAnalyse& adaptation, QChar ds);

// The other bands as a small table's rows: « 40 m », « 1,18 à 1,39 » (the SWR at the
// transmitter over the band), « 0,4 dB » (the worst loss), « sans coupleur »; a band without
// figures has its reason in the SWR's place. Empty until they are known.
struct TLigneBande {
  QString bande, tos, pertes, verdict;
};
std::vector<TLigneBande> TableauBandes(const TAdaptationAnalyse& adaptation, QChar ds);

// Why a band has no figures: « hors du modèle (14,7 λ) » or « calcul NEC-2 non fiable ici »; the
// same in a sentence.
QString SansBilan(const TBandeAdaptee& bande, QChar ds);
QString RaisonSansBilan(const TBandeAdaptee& bande, QChar ds);

// The matching options, the feeder and the other bands as readable lines, for the copy and the
// command line.
QStringList LignesAdaptation(const TAdaptationAnalyse& adaptation, QChar ds);

// The same as one JSON object, for programs.
QByteArray JsonAdaptation(const TAdaptationAnalyse& adaptation, double frequenceMHz);

}  // namespace Etude
