#include "platform/sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

static void InitPlatformResources() { Q_INIT_RESOURCE(platform); }

namespace rgm {

QByteArray ClickSoundWav() {
  InitPlatformResources();
  QFile wav(QStringLiteral(":/rgm/click.wav"));
  if (!wav.open(QIODevice::ReadOnly)) return {};
  return wav.readAll();
}

namespace {

// Plays the compiled-in WAV with one QSoundEffect, loaded on the first click.
// With no audio device the effect stays silent: play() only queues the sound,
// so a click never waits and never reports an error. The effect belongs to
// the application and goes with it: Qt Multimedia's sample cache must outlive
// it, which a process-lifetime effect would not ensure at exit.
class RealSound final : public Sound {
 public:
  void PlayClick() override {
    if (!effect_) {
      if (created_) return;  // the application that owned it has ended
      created_ = true;
      InitPlatformResources();
      // Owned by the application: the sound system must let it go while the
      // application still exists, never after it (at the process's exit).
      effect_ = new QSoundEffect(QCoreApplication::instance());
      effect_->setSource(QUrl(QStringLiteral("qrc:/rgm/click.wav")));
    }
    if (effect_->status() == QSoundEffect::Error) return;
    effect_->play();
  }

 private:
  QPointer<QSoundEffect> effect_;
  bool created_ = false;
};

}  // namespace

Sound& SystemSound() {
  static RealSound sound;
  return sound;
}

}  // namespace rgm
