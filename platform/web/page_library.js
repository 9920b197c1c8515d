// The program's calls into the page. Each forwards to the page object that the
// page's script hands to the module (Module.page, see page/morva2_page.js).
mergeInto(LibraryManager.library, {
  morva_show_graphics: function (graphics) {
    Module.page.showGraphics(graphics !== 0);
  },
  morva_present: function (rgba, width, height, firstRow, rowCount, red, green, blue) {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.page.present(pixels, width, height, firstRow, rowCount, [red, green, blue]);
  },
  morva_warning: function (text, length) {
    Module.page.warning(UTF8ToString(text, length));
  },
  morva_show_text: function (cells, row, column) {
    Module.page.showText(HEAPU8.subarray(cells, cells + 80 * 25), row, column);
  },
  morva_wait: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.wait(milliseconds < 0 ? null : milliseconds, wakeUp);
    });
  },
  // The next event the page posted, as the fields of platform/web/page_events.h; a
  // display frame's age (how long ago it began) is taken now, on the page's clock.
  morva_next_event: function (fields, count, ageMs) {
    const event = Module.page.nextEvent();
    if (!event) return 0;
    const values = [event.kind, event.usage || 0, event.repeat ? 1 : 0, event.shift ? 1 : 0,
                    event.ctrl ? 1 : 0, event.alt ? 1 : 0, event.capsLock ? 1 : 0,
                    event.numLock ? 1 : 0, event.width || 0, event.height || 0];
    const f = fields >> 2;
    for (let i = 0; i < count; ++i) HEAP32[f + i] = i < values.length ? values[i] : 0;
    HEAPF64[ageMs >> 3] = event.time === undefined ? 0 : Math.max(0, performance.now() - event.time);
    return 1;
  },
  morva_place_picture: function (x, y, width, height, prescaleX, prescaleY, whole) {
    Module.page.placePicture({x, y, w: width, h: height, prescaleX, prescaleY, whole: whole !== 0});
  },
  morva_toggle_fullscreen: function () {
    Module.page.toggleFullscreen();
  },
  morva_save_shot: function () {
    Module.page.saveShot();
  },
  morva_status: function (frames, waitingForKey) {
    Module.page.status(frames, waitingForKey !== 0);
  },
  morva_ended: function (code) {
    Module.page.ended(code);
  },
  morva_place: function (article, open) {
    Module.page.place(article, open !== 0);
  },
  morva_music_wanted: function () {
    Module.page.musicWanted();
  },
  morva_await_file: function (name, length) {
    const file = UTF8ToString(name, length);
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.awaitFile(file).then(function () { wakeUp(); });
    });
  },
  morva_open_audio: function (rate, channels, levels, error, errorSize) {
    const reason = Module.page.openAudio(rate, channels, levels);
    if (reason === '') return 1;
    stringToUTF8(reason, error, errorSize);
    return 0;
  },
  morva_load_music: function (module, size, error, errorSize) {
    const bytes = HEAPU8.slice(module, module + size);
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.loadMusic(bytes.buffer).then(function (reason) {
        if (reason === '') {
          wakeUp(1);
          return;
        }
        stringToUTF8(reason, error, errorSize);
        wakeUp(0);
      });
    });
  },
  morva_start_music: function () {
    Module.page.startMusic();
  },
  morva_stop_music: function () {
    Module.page.stopMusic();
  },
  morva_free_music: function () {
    Module.page.freeMusic();
  },
});
