# A Wine prefix for the Windows build's tests, made anew or brought up to
# date: make_wine_prefix PREFIX [NAME=VALUE...] sets each NAME=VALUE in the
# prefix's user environment, from where Wine hands it to every Windows
# program there. Wine keeps the caller's QT_* variables, which are meant
# for the Linux Qt, from Windows programs: Qt's settings for them go this
# way.
#
# The fonts the windows ask for and Windows has, Wine has not: Liberation,
# their metric twins, stands in for them, as on Linux.

make_wine_prefix() {
  local prefix=$1 setting
  shift
  export WINEPREFIX=$prefix WINEDEBUG=-all
  # No offer to download Mono or Gecko, neither of which is needed, and no
  # menu entries of the Linux desktop for the Start menu's.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  if [ ! -e "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    DISPLAY= wineboot --init >"$WINEPREFIX.log" 2>&1 ||
      { cat "$WINEPREFIX.log"; echo "Wine could not make its prefix $WINEPREFIX"; return 1; }
  fi
  for setting in "Courier New=Liberation Mono" "Microsoft Sans Serif=Liberation Sans"; do
    DISPLAY= wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${setting%%=*}" /d "${setting#*=}" /f \
      >/dev/null 2>&1
  done
  for setting in "$@"; do
    DISPLAY= wine reg add 'HKCU\Environment' /v "${setting%%=*}" /d "${setting#*=}" /f >/dev/null 2>&1
  done
  wineserver -w
}
