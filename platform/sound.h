// The program's click sound.
#pragma once

#include <QByteArray>

namespace rgm {

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays the program's short click sound asynchronously and returns at once.
  // When no sound can be played the call is silent: never an error, never a
  // wait, never a default system sound.
  virtual void PlayClick() = 0;
};

// The bytes of the program's click sound, a short WAV compiled into the program.
QByteArray ClickSoundWav();

// The real sound (the system's audio output, through Qt Multimedia).
Sound& SystemSound();

}  // namespace rgm
