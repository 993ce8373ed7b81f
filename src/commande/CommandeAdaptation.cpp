#include <QJsonDocument>
#include <QJsonObject>

#include "calc/Bandes.h"
#include "commande/Attente.h"
#include "commande/Commandes.h"
#include "commande/Sorties.h"
#include "etude/AnalyseBandes.h"
#include "etude/TexteAdaptation.h"
#include "etude/TexteFaisceau.h"
#include "projet/TexteProjet.h"

using namespace Qt::StringLiterals;

namespace Commande {

std::variant<TAdaptationCommande, int> AttendreAdaptation(const QCommandLineParser& p,
                                                          Nec::TLanceurNec& lanceur,
                                                          const Nec::TModeleBoucle& modele,
                                                          const QString& cable, double velocite,
                                                          bool bandes, QChar ds) {
  const auto choix = LireChoixAdaptation(p, modele.frequenceMHz, ds);
  if (const auto* refus = std::get_if<QString>(&choix)) {
    return Refuser(*refus);
  }
  const auto analyse = AttendreAnalyse(lanceur, modele);
  if (const auto* erreur = std::get_if<Nec::TErreurNec>(&analyse)) {
    return RefuserErreur(*erreur);
  }
  TAdaptationCommande reponse{std::get<Etude::TResultatAnalyse>(analyse),
                              std::get<Etude::TChoixAdaptation>(choix)};
  const Etude::TResultatAnalyse& r = reponse.resultat;
  const Etude::TChoixAdaptation& c = reponse.choix;
  reponse.adaptation = Etude::Adapter(r, cable, velocite, c, std::nullopt);
  if (const auto refus = RefusChoix(reponse.adaptation, c.choix)) {
    return Refuser(*refus);
  }
  if (!bandes) {
    return reponse;
  }
  // The other bands, on the loop as the builder will cut it.
  Nec::TModeleBoucle ajustee = modele;
  if (r.ajustage) {
    ajustee.perimetreM = r.ajustage->perimetreM;
  }
  Etude::TAnalyseBandes analyseBandes(lanceur);
  const auto impedances = Attendre(
      analyseBandes, &Etude::TAnalyseBandes::Terminee, &Etude::TAnalyseBandes::Echouee, [&] {
        analyseBandes.Lancer(
            ajustee, Noyau::BandesDepuis(modele.frequenceMHz, Etude::FREQUENCE_BANDES_MAX_MHZ));
      });
  // The bands come after the match asked for: a failure there is said, the match still given.
  if (const auto* erreur = std::get_if<Nec::TErreurNec>(&impedances)) {
    Ecrire(stderr, (u"Autres bandes : "_s + erreur->message + u'\n').toUtf8());
  } else {
    reponse.bandes = std::get<Etude::TImpedancesBandes>(impedances);
    reponse.adaptation = Etude::Adapter(r, cable, velocite, c, reponse.bandes);
  }
  return reponse;
}

// The matching options of the analysed loop, the feeder and the other bands, printed.
int Adapter(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, const QString& cable,
            double velocite, QChar ds) {
  Nec::TLanceurNec2c lanceur;
  const auto reponse = AttendreAdaptation(p, lanceur, modele, cable, velocite, true, ds);
  if (const auto* statut = std::get_if<int>(&reponse)) {
    return *statut;
  }
  const TAdaptationCommande& a = std::get<TAdaptationCommande>(reponse);
  if (p.isSet(u"json"_s)) {
    QJsonObject objet =
        QJsonDocument::fromJson(Etude::JsonAdaptation(a.adaptation, modele.frequenceMHz)).object();
    Etude::AjouterJsonFaisceau(objet, a.resultat);
    Ecrire(stdout, QJsonDocument(objet).toJson(QJsonDocument::Indented));
    return 0;
  }
  static const QString CRLF = QStringLiteral("\r\n");
  Ecrire(stdout,
         ((Projet::LignesProjet(Projet::ProjetDe(a.resultat, a.adaptation, std::nullopt), ds) +
           Etude::LignesAdaptation(a.adaptation, ds))
              .join(CRLF) +
          CRLF)
             .toUtf8());
  return 0;
}

}  // namespace Commande
