#pragma once
// A timeline track that switches a text element's content, colour and font size: each clip spans
// a stretch of the timeline's time and carries a text, a colour and a size. While clips play, the
// text's colour and size are the weight-blended values of the active clips and its content that of
// the heaviest clip; a clip's weight ramps from 0 to 1 over its ease-in and back over its ease-out
// (1 throughout without them). When the timeline stops, the text gets back the content, colour and
// size it had before the track first changed it.
//
// The track follows the `timeline` on the same or another object, read in the late frame (after
// the timeline has advanced).

#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/color.hpp"

namespace engine {

class Text;
class Timeline;

struct TextSwitchClip {
  double start = 0;
  double duration = 1;
  /// Seconds of the weight's ramp up at the start and down at the end.
  double easeIn = 0;
  double easeOut = 0;
  std::string text;
  Color color = Color::white;
  int fontSize = 14;

  /// 0..1 at timeline time `t`; 0 outside the clip.
  float weightAt(double t) const;
};

class TextSwitchTrack : public Component {
 public:
  Ref<Timeline> timeline;
  Ref<Text> text;
  std::vector<TextSwitchClip> clips;

  /// Applies the clips at time `t` (what the late frame does while the timeline plays).
  void evaluate(double t);
  /// Puts back what the text had before the track changed it.
  void restore();

  void onLateFrame() override;

 private:
  struct Saved {
    std::string text;
    Color color;
    int fontSize = 14;
  };
  std::optional<Saved> saved_;
};

}  // namespace engine
