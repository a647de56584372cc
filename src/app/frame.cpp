#include "app/frame.h"

#include <iostream>

#include "app/display.h"
#include "app/wait.h"
#include "game/full_rows.h"
#include "game/game_over.h"
#include "game/moves.h"
#include "render/end_mosaic.h"
#include "render/record_display.h"
#include "render/scene.h"

namespace zobrik {
namespace {

std::optional<std::string_view> first_line(const std::optional<RecordText>& record) {
    if (!record) {
        return std::nullopt;
    }
    return record->line;
}

// Stores the record, starts a new game and covers the playfield square by square. The side panel
// keeps this frame's score and record until the next frame draws the new game's.
void end_game(App& app) {
    set_record(app.record_file, app.state.score, std::cerr);
    reset_game(app.state);
    draw_end_mosaic(app.screen, app.rng, [&] {
        present(app);
        wait_frame(app.limiter, MOSAIC_RATE);
    });
}

}  // namespace

std::chrono::milliseconds clearing_pause(int rows_cleared) {
    return PAUSE_PER_ROW * rows_cleared;
}

Outcome run_frame(App& app) {
    GameState& state = app.state;

    // Read the record: a change made to the file by anything else shows from this frame on.
    const std::optional<RecordText> record = get_record(app.record_file, std::cerr);

    // Forget the last frame's requests.
    Requests requests;

    // Composite the backgrounds: last frame's playfield goes on screen now, this frame's at the
    // end of the next.
    composite_backgrounds(app.screen);

    // Hold the rows removed last frame on screen; events wait in the queue meanwhile.
    wait_for(clearing_pause(state.rows_cleared));

    // Take the events.
    if (take_events(requests) == Outcome::close) {
        return lost_display(app.window.get()) ? Outcome::display_lost : Outcome::close;
    }
    follow_window(app, requests);
    if (requests.fast_drop) {
        start_fast_drop(state);
    }

    // Move the figure: shift, then gravity (which may settle it and bring in the next), then
    // turn.
    shift(state, requests.dx);
    gravity_step(state, app.rng);
    if (requests.turn) {
        turn(state);
    }

    remove_full_rows(state);

    // Draw the playfield and the side panel.
    draw_scene(app.screen, state);
    draw_record(app.screen, first_line(record));

    if (is_game_over(state)) {
        end_game(app);
    }

    // Present, and wait out the rest of the frame.
    present(app);
    wait_frame(app.limiter, FPS);
    return Outcome::play_on;
}

}  // namespace zobrik
