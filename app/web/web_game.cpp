#include "app/web/web_game.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "app/run_report.h"
#include "app/step_timing.h"
#include "app/web/browser_settings.h"
#include "app/web/web_sound.h"
#include "game/meta/stored_progress.h"

namespace app::web {
namespace {

constexpr float kLongestFrame = 0.1f;    // a stall (a slow tab) must not leap the game ahead
constexpr double kScriptFrame = 1.0 / 60;  // as `retinue run`'s default frame time
constexpr double kGiveUpSeconds = 600;     // as `retinue run --until-result`
constexpr double kScriptBudgetMs = 25;     // how long one tick of a scripted run plays frames
constexpr int kScriptScreenW = 1080, kScriptScreenH = 1920;  // the scripts' pixels, as `retinue run`
constexpr const char* kStorageFolder = "/retinue";
constexpr std::size_t kTicksKept = 120;

EM_JS(void, showText, (const char* id, const char* text), {
    const e = document.getElementById(UTF8ToString(id));
    if (e) e.textContent = UTF8ToString(text);
});

EM_JS(void, markFirstFrame, (), { window.retinueFirstFrameAt = performance.now(); });

void logLine(std::string_view line) {
    const std::string text(line);
    EM_ASM({ console.log(UTF8ToString($0)); }, text.c_str());
}

std::string dumped(const nlohmann::ordered_json& j) {
    // Names come from files and the address: bytes that are not UTF-8 are replaced.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

WebGame::WebGame(PageOptions page) : page_(std::move(page)), scripted_(!page_.input.empty()) {}

bool WebGame::start(std::string& error) {
    canvas_ = WebCanvas::open("#canvas", error);
    if (!canvas_) return false;
    if (!front_.init(error)) return false;
    try {
        std::vector<ScriptEvent> script;
        if (scripted_) {
            const auto file = shippedFile(RETINUE_CONTENT_DIR, page_.input);
            if (!file) throw std::runtime_error("input \"" + page_.input + "\" is not a path under content/");
            script = readInputScript(*file);
        }
        SessionOptions so;
        so.inMemory = true;  // the page's storage is set below; a scripted run starts from empty storage
        so.logSink = logLine;
        if (scripted_) so.screenWidth = kScriptScreenW, so.screenHeight = kScriptScreenH;
        session_ = std::make_unique<Session>(std::move(so));
        pf::Engine& engine = session_->engine();
        if (!scripted_) engine.setSettings(std::make_unique<BrowserSettings>(kStorageFolder, engine.log, game::storedSettingRules()));
        engine.setSoundOutput(std::make_unique<WebSound>());
        if (!scripted_) pointer_ = std::make_unique<WebPointer>(engine.input);  // a script alone plays a scripted run
        // As `retinue run`: the frame time is chosen, so the physics steps of a frame are not capped.
        if (scripted_) engine.time.maxStepsPerFrame = std::numeric_limits<int>::max();
        session_->setScript(std::move(script));
        fitCanvas();
        session_->start(page_.scene.empty() ? defaultScene(session_->options().contentDir) : page_.scene);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void WebGame::fitCanvas() {
    canvas_->fit();
    if (scripted_) return;  // the script's pixels are those of `retinue run`'s screen
    pointer_->setScale(canvas_->scaleX(), canvas_->scaleY());
    session_->engine().input.setScreenSize(canvas_->width(), canvas_->height());
}

void WebGame::tick() {
    const double now = emscripten_get_now();
    const double spent = lastTick_ < 0 ? 0 : now - lastTick_;
    lastTick_ = now;
    if (stopped_ || hidden_) return;
    if (spent > 0) {
        if (tickMs_.size() < kTicksKept) tickMs_.push_back(spent);
        else tickMs_[nextTick_++ % kTicksKept] = spent;
    }
    try {
        fitCanvas();
        if (scripted_ && page_.eachFrame) playMeasuredFrame();
        else if (scripted_) playScriptedFrames();
        // The first tick, and the first after the tab was hidden, have no length of their own.
        else playFrames(spent > 0 ? float(std::clamp(spent / 1000, 0.0, double(kLongestFrame))) : float(kScriptFrame));
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void WebGame::playFrames(float realSeconds) {
    pf::Engine& engine = session_->engine();
    engine.onDraw = [this, realSeconds](pf::Engine&) { draw(realSeconds); };
    session_->step(realSeconds);
    engine.onDraw = nullptr;
    if (resultShown(*session_)) reportResultOnce(double(realSeconds));
}

// Frames of a fixed 1/60 s, as many as fit in the budget; only the last one is drawn.
void WebGame::playScriptedFrames() {
    pf::Engine& engine = session_->engine();
    const double start = emscripten_get_now();
    const float frame = float(kScriptFrame);
    for (;;) {
        const bool last = emscripten_get_now() - start > kScriptBudgetMs;
        if (last) engine.onDraw = [this, frame](pf::Engine&) { draw(frame); };
        else engine.onDraw = [this, frame](pf::Engine& e) { front_.painter().followCamera(e, frame); };
        session_->step(frame);
        engine.onDraw = nullptr;
        if (scriptDone()) {
            if (!last) draw(0);  // the run's last state is the picture that stays
            finishScript();
            return;
        }
        if (last) return;
    }
}

bool WebGame::scriptDone() const {
    const double ran = double(session_->frames()) * kScriptFrame;
    if (page_.stopAt >= 0) return ran >= page_.stopAt - 1e-6;
    return resultShown(*session_) || ran >= kGiveUpSeconds - 1e-6;
}

void WebGame::finishScript() {
    if (page_.stopAt < 0) reportResultOnce(kScriptFrame);
    stopped_ = true;
    EM_ASM({ window.retinueStoppedAt = $0; }, double(session_->frames()));
}

// The frame's whole cost: the step, the drawing, and the wait for the browser's GL to finish it.
void WebGame::playMeasuredFrame() {
    pf::Engine& engine = session_->engine();
    const float frame = float(kScriptFrame);
    const double start = emscripten_get_now();
    engine.onDraw = [this, frame](pf::Engine&) { draw(frame); };
    session_->step(frame);
    engine.onDraw = nullptr;
    // WebGL's finish does not wait for the browser's GPU process; reading a pixel back does.
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    const double ms = emscripten_get_now() - start;
    measuredMs_ += ms;
    if (session_->frames() == 1) firstMs_ = ms;  // compiles the shaders: said apart
    else worstMs_ = std::max(worstMs_, ms);
    if (!scriptDone()) return;
    reportFrameTimes();
    finishScript();
}

void WebGame::reportFrameTimes() {
    nlohmann::ordered_json out;
    out["frames"] = session_->frames();
    out["width"] = canvas_->width();
    out["height"] = canvas_->height();
    out["meanMs"] = measuredMs_ / double(std::max<std::uint64_t>(session_->frames(), 1));
    out["worstMs"] = worstMs_;
    out["firstMs"] = firstMs_;
    const std::string text = dumped(out);
    logLine("page: frame times " + text);
    showText("frames", text.c_str());
}

void WebGame::draw(float realSeconds) {
    front_.draw(session_->engine(), canvas_->width(), canvas_->height(), realSeconds);
    if (!drawn_) markFirstFrame();
    drawn_ = true;
}

void WebGame::reportResultOnce(double frameTime) {
    if (reported_) return;
    reported_ = true;
    // An interactive game's frames vary in length: its run time is its real time.
    nlohmann::ordered_json line = closingLine(*session_, frameTime, {});
    if (!scripted_) line["seconds"] = std::round(session_->seconds() * 1e6) / 1e6;
    const std::string text = dumped(line);
    logLine(text);
    showText("result", text.c_str());
}

void WebGame::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (session_) session_->engine().log.line(hidden ? "page: hidden, game paused" : "page: shown, game goes on");
    lastTick_ = -1;  // the hidden time is not played
}

void WebGame::fail(const std::string& what) {
    stopped_ = true;
    logLine("retinue: " + what);
    showText("error", what.c_str());
}

double WebGame::meanFrameMs() const {
    if (tickMs_.empty()) return 0;
    return std::accumulate(tickMs_.begin(), tickMs_.end(), 0.0) / double(tickMs_.size());
}

std::string benchSimulationStep() {
    // WebAssembly starts on a quick baseline compiler and moves hot code to the optimising
    // one as it runs: the first rounds are not the game's speed.
    timeLevel1Steps(RETINUE_CONTENT_DIR, 5);
    const StepTiming t = timeLevel1Steps(RETINUE_CONTENT_DIR, 10);
    nlohmann::ordered_json out;
    out["bench"] = "step";
    out["scene"] = "Level1";
    out["frames"] = t.frames;
    out["msPerStep"] = t.msPerStep;
    return dumped(out);
}

}  // namespace app::web
