# The Windows build's tests under Wine, for scripts/windows --test: every
# test of the Windows build through CTest, which runs each program under
# Wine (the toolchain's emulator), the whole-program test of the installer
# and the installed programs among them. Sourced by scripts/windows, which
# sets ROOT and WINDOWS_BUILD_DIR.

run_windows_tests() {
  source "$ROOT/tests/wine/wine_prefix.sh"
  trap 'wineserver -k 2>/dev/null || true' EXIT
  # The tests' own prefix, kept with the build, without a display: the unit
  # and widget tests need none, on Qt's offscreen platform as on Linux, and
  # the whole-program test makes its own. The offscreen platform reads
  # fonts from a folder: DejaVu's, the sans-serif the Linux tests get for
  # what the windows ask for. Qt on Windows sends its messages
  # and QTest's report to a debugger where no console shows them: to
  # standard error and output here.
  say "preparing Wine in $WINDOWS_BUILD_DIR/wine"
  make_wine_prefix "$WINDOWS_BUILD_DIR/wine" QT_QPA_PLATFORM=offscreen \
    QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu QT_FORCE_STDERR_LOGGING=1
  say "running the Windows build's tests under Wine"
  (cd "$WINDOWS_BUILD_DIR" && ctest --output-on-failure --no-tests=error -j "$(nproc)")
  say "all tests of the Windows build passed"
}
