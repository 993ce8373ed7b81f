// Grabs an X window (or the whole screen) to a PNG and prints the colour of the pixels asked for,
// so that shell tests can look at what the program shows.
//   orvane_capture FICHIER.png [IDENTIFIANT_FENETRE [X Y]...]

#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FICHIER.png [FENETRE [X Y]...]\n", argv[0]);
    return 2;
  }
  const WId fenetre = argc > 2 ? WId(QByteArray(argv[2]).toULongLong()) : 0;
  const QImage image = QGuiApplication::primaryScreen()->grabWindow(fenetre).toImage();
  if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]))) {
    return 1;
  }
  for (int i = 3; i + 1 < argc; i += 2) {
    const QColor couleur = image.pixelColor(atoi(argv[i]), atoi(argv[i + 1]));
    std::printf("%s\n", qPrintable(couleur.name()));
  }
  return 0;
}
