#ifndef GUI_TMORSPLASHFORM_H
#define GUI_TMORSPLASHFORM_H

#include <string>

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace MORVENA {

/*! The splash window of the start: a borderless picture that stays on top,
    centred on the screen, with the version in its upper right corner. It
    closes itself after 5 seconds or on a click. */
class TMorSplashForm : public QWidget {
    Q_OBJECT
public:
    /*! The picture is chosen by \a random (SmallDialogRules::splashPicture);
        a negative value draws one from the C library's generator, seeded
        with the time. */
    explicit TMorSplashForm(int random = -1);

    /*! The name of the picture in use. */
    const std::string & pictureName() const { return m_pictureName; }
    const QPixmap & picture() const { return m_picture; }
    /*! The program's picture \a name ("MORVENA_SPLASHPICTURE"), without
        the version text. */
    static QPixmap drawPicture(const std::string & name);

    QTimer Timer1;

protected:
    void showEvent(QShowEvent * event) override;
    void paintEvent(QPaintEvent * event) override;
    void mousePressEvent(QMouseEvent * event) override;

private:
    void closeSplash();

    std::string m_pictureName;
    QPixmap     m_picture;
};

/*! The splash window while it exists; null with "--no-splash". */
extern TMorSplashForm * MorSplashForm;

} // namespace MORVENA

#endif // GUI_TMORSPLASHFORM_H
