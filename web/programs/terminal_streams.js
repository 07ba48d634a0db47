// The standard streams of a program run in the page's terminal, in place of
// the C library's imports that read and write descriptors (fd_read and
// fd_write; the C library's stdio reaches the descriptors through them and
// nothing else). A read of standard input waits, the program's stack unwound
// by asyncify, until the terminal has a line to give (or the end of input);
// what the program writes to standard output and standard error goes to the
// terminal byte for byte, as it is written. Every other descriptor (the file
// wordbrowse opens, the file the glue points standard output at while it
// catches a module's print) is the in-memory file system's, as in an
// ordinary build.
//
// The page gives the run three functions on the module:
//   readStandardInput(most): a promise of at most `most` bytes, a
//     Uint8Array; an empty one is the end of input;
//   writeStandard(fd, bytes): 1 standard output, 2 standard error;
//   browsersTurn(): null while the run may go on working, or a promise
//     that settles once the browser has had its turn.
mergeInto(LibraryManager.library, {
  // A long run's turn for the browser, asked for at the program's reports
  // (program_glue.cpp). A turn not due is answered at once, and asyncify
  // then unwinds nothing.
  program_let_browser_in__deps: ['$Asyncify'],
  program_let_browser_in: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var turn = Module['browsersTurn']();
      if (turn === null) {
        wakeUp(0);
      } else {
        turn.then(function () { wakeUp(0); });
      }
    });
  },

  // The vectors of a read or a write, as the C library lays out its struct
  // iovec (emscripten's structure information gives the offsets).
  $terminalIovecs: function (iov, iovcnt) {
    var vectors = [];
    for (var i = 0; i < iovcnt; i++) {
      var vector = iov + i * {{{ C_STRUCTS.iovec.__size__ }}};
      vectors.push({
        base: HEAPU32[(vector + {{{ C_STRUCTS.iovec.iov_base }}}) >> 2],
        length: HEAPU32[(vector + {{{ C_STRUCTS.iovec.iov_len }}}) >> 2],
      });
    }
    return vectors;
  },

  fd_read__deps: ['$SYSCALLS', '$FS', '$Asyncify', '$terminalIovecs'],
  fd_read: function (fd, iov, iovcnt, pnum) {
    if (fd !== 0) {
      try {
        var stream = SYSCALLS.getStreamFromFD(fd);
        HEAPU32[pnum >> 2] = SYSCALLS.doReadv(stream, iov, iovcnt);
        return 0;
      } catch (e) {
        if (!(e instanceof FS.ErrnoError)) throw e;
        return e.errno;
      }
    }
    // Asyncify calls this again when it rewinds the stack, and then hands
    // back the value given to wakeUp: the bytes are in place by then.
    return Asyncify.handleSleep(function (wakeUp) {
      var vectors = terminalIovecs(iov, iovcnt);
      var most = 0;
      vectors.forEach(function (vector) { most += vector.length; });
      Module['readStandardInput'](most).then(function (bytes) {
        var given = 0;
        vectors.forEach(function (vector) {
          var count = Math.min(vector.length, bytes.length - given);
          HEAPU8.set(bytes.subarray(given, given + count), vector.base);
          given += count;
        });
        HEAPU32[pnum >> 2] = given;
        wakeUp(0);
      });
    });
  },

  fd_write__deps: ['$SYSCALLS', '$FS', '$terminalIovecs'],
  fd_write: function (fd, iov, iovcnt, pnum) {
    // Standard output pointed at a file (the glue catching a module's
    // print) is that file's, as any descriptor but the terminal's.
    var stream = FS.getStream(fd);
    if ((fd !== 1 && fd !== 2) || !stream || !stream.tty) {
      try {
        stream = SYSCALLS.getStreamFromFD(fd);
        HEAPU32[pnum >> 2] = SYSCALLS.doWritev(stream, iov, iovcnt);
        return 0;
      } catch (e) {
        if (!(e instanceof FS.ErrnoError)) throw e;
        return e.errno;
      }
    }
    var written = 0;
    terminalIovecs(iov, iovcnt).forEach(function (vector) {
      Module['writeStandard'](fd, HEAPU8.slice(vector.base, vector.base + vector.length));
      written += vector.length;
    });
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
});
