#include "app/frame.h"

#include <iostream>
#include <thread>

#include "game/full_rows.h"
#include "game/game_over.h"
#include "game/moves.h"
#include "record/record_display.h"
#include "render/end_mosaic.h"
#include "render/scene.h"

namespace zobrik {
namespace {

// Stores the record, starts a new game and covers the playfield square by square. The side panel
// keeps this frame's score and record until the next frame draws the new game's.
void end_game(App& app, const std::optional<RecordText>& record) {
    set_record(app.record_file, record, app.state.score, std::cerr);
    reset_game(app.state);
    draw_end_mosaic(app.screen.sc, app.screen.game_sc.get(), app.screen.grid, app.rng, [&] {
        present(app);
        wait_frame(app.clock, MOSAIC_RATE);
    });
}

}  // namespace

std::chrono::milliseconds clearing_pause(int lines) {
    return PAUSE_PER_ROW * lines;
}

Outcome run_frame(App& app) {
    GameState& state = app.state;

    // 1. The record is read anew, so a change made to the file shows from the next frame on.
    const std::optional<RecordText> record = get_record(app.record_file, std::cerr);

    // 2.
    Requests requests;

    // 3. Last frame's playfield goes on screen now, this frame's at the end of the next.
    composite_backgrounds(app.screen);

    // 4. The rows removed last frame are still on screen; events wait in the queue meanwhile.
    std::this_thread::sleep_for(clearing_pause(state.lines));

    // 5.
    if (take_events(requests) == Outcome::close) {
        return Outcome::close;
    }
    if (requests.fast_drop) {
        start_fast_drop(state);
    }

    // 6-8. Shift, gravity (which may settle the figure and bring in the next), turn.
    shift(state, requests.dx);
    gravity_step(state, app.rng);
    if (requests.rotate) {
        turn(state);
    }

    // 9.
    remove_full_rows(state);

    // 10.
    draw_scene(app.screen, state);
    draw_record(app.screen, record);

    // 11.
    if (is_game_over(state)) {
        end_game(app, record);
    }

    // 12.
    present(app);
    wait_frame(app.clock, FPS);
    return Outcome::play_on;
}

}  // namespace zobrik
