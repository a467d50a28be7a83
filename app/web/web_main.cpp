// The browser build's entry: reads the page's address, starts the game in the canvas and
// runs it on the page's animation frames (a scripted run on timers, which headless browsers
// keep running).
#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/run_report.h"
#include "app/web/web_game.h"

namespace {

app::web::WebGame* game = nullptr;  // lives as long as the page

EM_JS(int, pageQueryBytes, (), { return lengthBytesUTF8(location.search) + 1; });
EM_JS(void, copyPageQuery, (char* out, int bytes), { stringToUTF8(location.search, out, bytes); });

std::string pageQuery() {
    std::string text(std::size_t(pageQueryBytes()), '\0');
    copyPageQuery(text.data(), int(text.size()));
    text.resize(text.size() - 1);
    return text;
}

EM_JS(void, showError, (const char* text), {
    console.error("retinue: " + UTF8ToString(text));
    document.getElementById("error").textContent = UTF8ToString(text);
});

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (game) game->setHidden(e->hidden);
    return EM_FALSE;
}

void tick(void*) { game->tick(); }

}  // namespace

// What the page's scripts and tests may ask the running game (Module.ccall).
extern "C" {

// Frames played so far.
EMSCRIPTEN_KEEPALIVE double retinue_frames() { return game ? double(game->session().frames()) : 0; }
// The mean time between the page's last ticks, in milliseconds.
EMSCRIPTEN_KEEPALIVE double retinue_frame_ms() { return game ? game->meanFrameMs() : 0; }
// What `retinue run --report WHAT` would say now, as JSON.
EMSCRIPTEN_KEEPALIVE const char* retinue_report(const char* what) {
    static std::string text;
    try {
        text = game ? app::readReport(game->session().engine().world, what).dump() : "null";
    } catch (const std::exception&) {
        text = "null";  // a path that leads nowhere
    }
    return text.c_str();
}

}

int main() {
    const app::web::PageOptions page = app::web::parsePageQuery(pageQuery());
    if (page.bench) {
        try {
            const std::string result = app::web::benchSimulationStep();
            EM_ASM({ document.getElementById("bench").textContent = UTF8ToString($0); }, result.c_str());
        } catch (const std::exception& e) {
            showError(e.what());
        }
        return 0;
    }
    game = new app::web::WebGame(page);
    std::string error;
    if (!game->start(error)) {
        showError(error.c_str());
        return 0;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    const bool scripted = !page.input.empty();
    emscripten_set_main_loop_arg(tick, nullptr, scripted ? 60 : 0, EM_FALSE);
    return 0;
}
