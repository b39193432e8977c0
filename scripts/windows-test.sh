# The Windows edition's tests under Wine, for scripts/windows --test: every
# test of the Windows build through CTest, which runs each program under
# Wine (the toolchain's emulator), the whole-program test of the installer
# and the installed programs among them. Sourced by scripts/windows, which
# sets WINDOWS_BUILD_DIR.

run_windows_tests() {
  # The tests' own Wine prefix, made once, without a display: the unit and
  # widget tests need none, and the whole-program test makes its own.
  export WINEPREFIX=$WINDOWS_BUILD_DIR/wine WINEDEBUG=-all
  # No offer to download Mono or Gecko: neither is needed.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  trap 'wineserver -k 2>/dev/null || true' EXIT
  if [ ! -e "$WINEPREFIX/system.reg" ]; then
    say "preparing Wine in $WINEPREFIX"
    DISPLAY= wineboot --init >"$WINDOWS_BUILD_DIR/wineboot.log" 2>&1 ||
      { cat "$WINDOWS_BUILD_DIR/wineboot.log"; say "Wine could not make its prefix"; return 1; }
  fi
  # Wine hands Windows programs the environment's variables, but for Qt's
  # own (QT_*), which are meant for the Linux Qt: the tests' are set in the
  # prefix's user environment instead. Offscreen, as the Linux tests run;
  # Qt's messages and QTest's report on standard error and output, which
  # Qt on Windows otherwise sends to a debugger where no console shows them.
  wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
  wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
  wineserver -w
  say "running the Windows edition's tests under Wine"
  (cd "$WINDOWS_BUILD_DIR" && ctest --output-on-failure --no-tests=error -j "$(nproc)")
  say "all tests of the Windows edition passed"
}
