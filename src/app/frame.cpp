#include "app/frame.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "app/live_line.h"
#include "app/wait.h"
#include "game/figures.h"
#include "render/end_mosaic.h"
#include "render/record_display.h"
#include "render/scene.h"
#include "window/display.h"

namespace zobrik {
namespace {

// What the record keeper had to say, on the standard error; in most frames nothing.
void tell(const std::string& log) {
    if (!log.empty()) {
        std::fputs(log.c_str(), stderr);
    }
}

// The record for this frame, as the keeper reads it.
std::optional<RecordText> read_record(RecordKeeper& keeper) {
    std::string log;
    std::optional<RecordText> record = keeper.read_for_frame(log);
    tell(log);
    return record;
}

std::optional<std::string_view> first_line(const std::optional<RecordText>& record) {
    if (!record) {
        return std::nullopt;
    }
    return record->line;
}

// Says the game is over, stores the record, starts a new game and covers the playfield square by
// square in the grid's order, each square presented and held, events waiting in the queue
// meanwhile. The side panel keeps this frame's score and record until the next frame draws the new
// game's.
void end_game(App& app) {
    say(game_over_words(app.said, app.state.score));
    app.record.store_final_score(app.state.score);
    reset_game(app.state);
    for (std::size_t square = 0; square < app.screen.grid.size(); ++square) {
        cover_square(app.screen, square, random_colour(app.mosaic_colours));
        present(app.window, app.screen);
        wait_frame(app.limiter, MOSAIC_RATE);
    }
}

}  // namespace

std::chrono::milliseconds clearing_pause(int rows_cleared) {
    return PAUSE_PER_ROW * rows_cleared;
}

Outcome run_frame(App& app) {
    GameState& state = app.state;

    // Read the record: a change made to the file by anything else shows from this frame on.
    const std::optional<RecordText> record = read_record(app.record);
    const std::optional<std::string_view> record_shown = shown_record(first_line(record));

    // Forget the last frame's requests.
    PlayerRequests player;
    WindowEvents window;

    // Composite the backgrounds: last frame's playfield goes on screen now, this frame's at the
    // end of the next. A window whose size changed has new pixels first, composited whole.
    follow_window(app.window, app.screen);
    composite_backgrounds(app.screen);

    // Hold the rows removed last frame on screen; events wait in the queue meanwhile.
    wait_for(clearing_pause(state.rows_cleared));

    // A display lost in the last frame's presents (the mosaic's read from the compositor) ends the
    // game before SDL's event pump runs: with a lost Wayland connection and events still queued
    // for SDL, its pump would try to dispatch them again and again, for ever.
    if (app.display->lost()) {
        return Outcome::display_lost;
    }
    take_events(app.gamepads, player, window);
    if (window.close_requested) {
        return app.display->lost() ? Outcome::display_lost : Outcome::close;
    }
    note_window_events(app.window, window);

    // The rules: the figure shifts, falls, turns; full rows vanish.
    const bool game_over = play_frame(state, player, app.rng);

    // Draw the playfield and the side panel.
    draw_scene(app.screen, state);
    draw_record(app.screen, record_shown.value_or(""));

    // Say what the panel shows, in words, when it changed.
    if (const std::optional<std::string> words =
            changed_panel_words(app.said, state.score, record_shown)) {
        say(*words);
    }

    if (game_over) {
        end_game(app);
    }

    // Present, and wait out the rest of the frame.
    present(app.window, app.screen);
    wait_frame(app.limiter, FPS);
    return Outcome::play_on;
}

std::string close_game(App& app) {
    std::string log;
    app.record.finish_stores(STORE_PATIENCE_AT_CLOSE, log);
    return log;
}

}  // namespace zobrik
