#pragma once
// The game in the page: a session drawn into the canvas each animation frame, fed by the page's
// pointer and handed to Web Audio, paused while the tab is hidden. With an input script it
// plays like `retinue run --until-result` (fixed 1/60 s frames, the 1080x1920 input screen,
// empty storage) as fast as the page allows, and writes the run's closing line into
// <pre id="result">.
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/front_end.h"
#include "app/session.h"
#include "app/web/page_options.h"
#include "app/web/web_canvas.h"
#include "app/web/web_pointer.h"

namespace app::web {

class WebGame {
public:
    explicit WebGame(PageOptions page);
    // False with `error` set when the page cannot show the game (no WebGL 2, broken content).
    bool start(std::string& error);
    void tick();  // one animation frame of the page
    void setHidden(bool hidden);

    Session& session() { return *session_; }
    double meanFrameMs() const;

private:
    void fitCanvas();
    bool scriptDone() const;
    void finishScript();
    void playFrames(float realSeconds);
    void playScriptedFrames();
    void playMeasuredFrame();
    void reportFrameTimes();
    void draw(float realSeconds);
    void reportResultOnce(double frameTime);
    void fail(const std::string& what);

    PageOptions page_;
    bool scripted_ = false;
    std::unique_ptr<Session> session_;
    FrontEnd front_;
    std::unique_ptr<WebPointer> pointer_;
    std::unique_ptr<WebCanvas> canvas_;
    double lastTick_ = -1;
    bool hidden_ = false, reported_ = false, stopped_ = false, drawn_ = false;
    std::vector<double> tickMs_;  // the last ticks' lengths, for the frame time figure
    std::size_t nextTick_ = 0;
    double measuredMs_ = 0, worstMs_ = 0, firstMs_ = 0;  // `&each`: the drawn frames' total, longest, first
};

// `?bench`: the mean simulation step of Level1 (see app/step_timing.h) as JSON
// ({"bench": "step", "scene": "Level1", "frames": ..., "msPerStep": ...}).
std::string benchSimulationStep();

}  // namespace app::web
