#include "calc/Bandes.h"
#include "commande/Attente.h"
#include "commande/Commandes.h"
#include "commande/Sorties.h"
#include "etude/AnalyseBandes.h"
#include "etude/TexteAdaptation.h"
#include "projet/TexteProjet.h"

using namespace Qt::StringLiterals;

namespace Commande {

// The matching options of the analysed loop, the feeder and the other bands, printed.
int Adapter(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, const QString& cable,
            double velocite, QChar ds) {
  const auto choix = LireChoixAdaptation(p, ds);
  if (const auto* refus = std::get_if<QString>(&choix)) {
    return Refuser(*refus);
  }
  Nec::TLanceurNec2c lanceur;
  const auto analyse = AttendreAnalyse(lanceur, modele);
  if (const auto* erreur = std::get_if<Nec::TErreurNec>(&analyse)) {
    return RefuserErreur(*erreur);
  }
  const Etude::TResultatAnalyse& r = std::get<Etude::TResultatAnalyse>(analyse);
  const Etude::TChoixAdaptation& c = std::get<Etude::TChoixAdaptation>(choix);
  if (const auto refus = RefusChoix(Etude::Adapter(r, cable, velocite, c, std::nullopt), c.choix)) {
    return Refuser(*refus);
  }
  // The other bands, on the loop as the builder will cut it.
  Nec::TModeleBoucle ajustee = modele;
  if (r.ajustage) {
    ajustee.perimetreM = r.ajustage->perimetreM;
  }
  Etude::TAnalyseBandes bandes(lanceur);
  const auto reponse =
      Attendre(bandes, &Etude::TAnalyseBandes::Terminee, &Etude::TAnalyseBandes::Echouee, [&] {
        bandes.Lancer(ajustee,
                      Noyau::BandesDepuis(modele.frequenceMHz, Etude::FREQUENCE_BANDES_MAX_MHZ));
      });
  // The bands come after the match asked for: a failure there is said, the match still printed.
  const auto* erreurBandes = std::get_if<Nec::TErreurNec>(&reponse);
  const auto* impedances = std::get_if<Etude::TImpedancesBandes>(&reponse);
  const Etude::TAdaptationAnalyse a =
      Etude::Adapter(r, cable, velocite, c, impedances ? std::optional(*impedances) : std::nullopt);
  if (erreurBandes) {
    Ecrire(stderr, (u"Autres bandes : "_s + erreurBandes->message + u'\n').toUtf8());
  }
  static const QString CRLF = QStringLiteral("\r\n");
  Ecrire(stdout, p.isSet(u"json"_s)
                     ? Etude::JsonAdaptation(a, modele.frequenceMHz)
                     : ((Projet::LignesProjet(Projet::ProjetDe(r, a, std::nullopt), ds) +
                         Etude::LignesAdaptation(a, ds))
                            .join(CRLF) +
                        CRLF)
                           .toUtf8());
  return 0;
}

}  // namespace Commande
