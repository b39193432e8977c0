#!/usr/bin/env bash
# scripts/release-sign on a small release folder made here, laid out as
# scripts/release lays one out: in windows/, two tiny Windows programs
# cross-compiled with MinGW, in their zip and installer made by
# packaging/windows/MakeDist.cmake; in debian/bookworm/, a Debian source
# package with its .buildinfo and .changes, and a .deb; a tarball, and
# SHA256SUMS of them all. It is signed
# with a throwaway OpenPGP key and a throwaway code-signing certificate
# (made in a temporary folder, gone after), once with a PEM key and once
# with a PKCS#12 file; each time the signatures are verified by the tools a
# user has (gpg, dscverify, osslsigncode), --check-signed shows the signed
# release to be the unsigned one plus signatures, and each kind of tampering
# makes --check-signed fail, naming what.
#
#   test_release_sign.sh SOURCE-DIR
set -uo pipefail

SOURCE=${1:?usage: test_release_sign.sh SOURCE-DIR}
SIGN=$SOURCE/scripts/release-sign
FILES_PY=$SOURCE/scripts/release_files.py

fail() { echo "FAIL: $*"; exit 1; }
pass() { echo "PASS: $*"; }

# tool:Debian package
for need in gpg:gnupg osslsigncode:osslsigncode debsign:devscripts dscverify:devscripts \
            dpkg-source:dpkg-dev dpkg-genchanges:dpkg-dev makensis:nsis openssl:openssl \
            x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix zip:zip python3:python3 cmake:cmake; do
  if ! command -v "${need%%:*}" >/dev/null; then
    echo "SKIP: ${need%%:*} is missing (Debian package ${need#*:}; bash scripts/test installs it)"
    exit 77
  fi
done

# The installer is made here, by the makensis that release-sign then uses
# to make it again (not Debian 13's in its chroot, as for a real release).
export ORVALEN_MAKENSIS
ORVALEN_MAKENSIS=$(command -v makensis)
WORK=$(mktemp -d)
trap 'gpgconf --homedir "$WORK/gnupg" --kill gpg-agent 2>/dev/null; rm -rf "$WORK"' EXIT
export GNUPGHOME=$WORK/gnupg
mkdir -m 700 "$GNUPGHOME"
# The release's time, the fixture's build's and release-sign's alike.
export SOURCE_DATE_EPOCH=1797336000 # 2026-12-15 12:00 UTC
EPOCH=$SOURCE_DATE_EPOCH
NAME=orvalen-1.0-windows-x64

# --- the throwaway keys ------------------------------------------------------
gpg --batch --quiet --passphrase '' --quick-gen-key 'Throwaway Releaser <releaser@example.invalid>' \
  ed25519 sign 1d 2>/dev/null || fail "gpg could not make a throwaway key"
KEYID=$(gpg --batch --with-colons --list-keys 2>/dev/null | awk -F: '/^fpr/ { print $10; exit }')
gpg --batch --export "$KEYID" >"$WORK/releaser.gpg"
export PASSWORD='throwaway password'
openssl req -x509 -newkey rsa:2048 -days 2 -subj '/CN=Throwaway Orvalen code signing' \
  -addext keyUsage=critical,digitalSignature -addext extendedKeyUsage=codeSigning \
  -passout env:PASSWORD -keyout "$WORK/code.key" -out "$WORK/code.pem" >/dev/null 2>&1 ||
  fail "openssl could not make a throwaway certificate"
printf '%s' "$PASSWORD" >"$WORK/p12.password"
openssl pkcs12 -export -in "$WORK/code.pem" -inkey "$WORK/code.key" -passin env:PASSWORD \
  -passout file:"$WORK/p12.password" -out "$WORK/code.p12" >/dev/null 2>&1 ||
  fail "openssl could not make a PKCS#12 file"
# Another certificate, whose signatures the first one's trust does not cover.
openssl req -x509 -newkey rsa:2048 -days 2 -nodes -subj '/CN=Someone else' \
  -addext extendedKeyUsage=codeSigning -keyout "$WORK/other.key" -out "$WORK/other.pem" >/dev/null 2>&1 ||
  fail "openssl could not make a second certificate"
pass "throwaway OpenPGP key $KEYID and code-signing certificates made"

# --- the unsigned release ----------------------------------------------------
UNSIGNED=$WORK/unsigned
TREE=$WORK/tree
WIN=windows DEB=debian/bookworm
mkdir -p "$UNSIGNED/$WIN" "$UNSIGNED/$DEB" "$TREE/plugins"
for program in orvalen:0 orvalen-weekday:3; do
  printf 'int main() { return %s; }\n' "${program#*:}" >"$WORK/${program%%:*}.cpp"
  x86_64-w64-mingw32-g++-posix -O2 -s -Wl,--no-insert-timestamp -o "$TREE/${program%%:*}.exe" \
    "$WORK/${program%%:*}.cpp" || fail "MinGW could not build ${program%%:*}.exe"
done
cp "$TREE/orvalen.exe" "$TREE/plugins/library.dll"
cp "$SOURCE/LICENSE" "$TREE/LICENSE.txt"
find "$TREE" -exec touch -d "@$EPOCH" {} +
# shellcheck disable=SC2016 # CMake's variable, not the shell's
printf 'file(COPY "%s/" DESTINATION "${CMAKE_INSTALL_PREFIX}")\n' "$TREE" >"$WORK/cmake_install.cmake"
cmake -DBUILD_DIR="$WORK" -DDIST="$WORK/dist" -DNAME=$NAME -DVERSION=1.0 -DPUBLISHER=Travimex \
  "-DCOPYRIGHT=Copyright (c) 2026 Travimex" -DICON="$SOURCE/assets/orvalen.ico" \
  -DMAKENSIS="$(command -v makensis)" -DSTRIP="$(command -v true)" -DZIP="$(command -v zip)" \
  -DSOURCE_DATE_EPOCH="$EPOCH" \
  -P "$SOURCE/packaging/windows/MakeDist.cmake" >"$WORK/dist.log" 2>&1 ||
  fail "MakeDist.cmake failed: $(cat "$WORK/dist.log")"
mv "$WORK/dist/$NAME.zip" "$WORK/dist/$NAME-setup.exe" "$UNSIGNED/$WIN/"

PACKAGE=$WORK/orvalen-1.0
mkdir -p "$PACKAGE/debian/source"
echo '3.0 (native)' >"$PACKAGE/debian/source/format"
cat >"$PACKAGE/debian/control" <<'EOF'
Source: orvalen
Section: utils
Priority: optional
Maintainer: Throwaway Releaser <releaser@example.invalid>
Standards-Version: 4.6.2

Package: orvalen
Architecture: all
Description: weekday of any date
 A fixture for signing.
EOF
printf 'orvalen (1.0) unstable; urgency=medium\n\n  * First release.\n\n -- Throwaway Releaser <releaser@example.invalid>  Tue, 15 Dec 2026 12:00:00 +0000\n' \
  >"$PACKAGE/debian/changelog"
printf '#!/usr/bin/make -f\n%%:\n\tdh $@\n' >"$PACKAGE/debian/rules"
chmod +x "$PACKAGE/debian/rules"
( cd "$WORK" && dpkg-source -b orvalen-1.0 >/dev/null 2>&1 &&
  cd orvalen-1.0 && dpkg-genbuildinfo --build=source -O../orvalen_1.0_source.buildinfo 2>/dev/null &&
  dpkg-genchanges --build=source -O../orvalen_1.0_source.changes >/dev/null 2>&1 ) ||
  fail "dpkg's tools could not make the source package"
mv "$WORK"/orvalen_1.0* "$UNSIGNED/$DEB/"
mkdir -p "$WORK/deb/DEBIAN"
printf 'Package: orvalen\nVersion: 1.0\nArchitecture: all\nMaintainer: Throwaway Releaser <releaser@example.invalid>\nDescription: fixture\n' \
  >"$WORK/deb/DEBIAN/control"
dpkg-deb --build --root-owner-group "$WORK/deb" "$UNSIGNED/$DEB/orvalen_1.0_all.deb" >/dev/null || fail "dpkg-deb failed"
tar -C "$WORK" -cJf "$UNSIGNED/orvalen-1.0.tar.xz" orvalen-1.0
(cd "$UNSIGNED" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | xargs sha256sum >"$WORK/SHA256SUMS") &&
  mv "$WORK/SHA256SUMS" "$UNSIGNED/"
pass "unsigned release made: $(cd "$UNSIGNED" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | xargs)"

# --- signing, two ways -------------------------------------------------------
# Each case: its name, then release-sign's options; the key's password comes
# from the environment in one and from a file in the other.
CASES=(
  "pem|--authenticode-cert $WORK/code.pem --authenticode-key $WORK/code.key|env"
  "pkcs12|--authenticode-pkcs12 $WORK/code.p12 --authenticode-password-file $WORK/p12.password|file"
)
# The signing tools, as release-sign finds them on PATH, write down their
# command lines, which any user's `ps` reads, before they run.
mkdir "$WORK/shims"
for tool in osslsigncode gpg debsign; do
  # shellcheck disable=SC2016 # the shim's own variables
  printf '#!/bin/sh\nprintf "%%s\\n" "$0 $*" >>"%s"\nexec "%s" "$@"\n' "$WORK/command-lines" "$(command -v $tool)" \
    >"$WORK/shims/$tool"
  chmod +x "$WORK/shims/$tool"
done
for case in "${CASES[@]}"; do
  IFS='|' read -r label options password <<<"$case"
  SIGNED=$WORK/signed-$label
  cp -a "$UNSIGNED" "$SIGNED"
  rm -f "$WORK/command-lines"
  # shellcheck disable=SC2086 # the options are words
  if [ "$password" = env ]; then
    PATH=$WORK/shims:$PATH ORVALEN_AUTHENTICODE_PASSWORD=$PASSWORD \
      bash "$SIGN" "$SIGNED" --gpg-key "$KEYID" $options >"$WORK/sign-$label.log" 2>&1
  else
    PATH=$WORK/shims:$PATH env -u ORVALEN_AUTHENTICODE_PASSWORD \
      bash "$SIGN" "$SIGNED" --gpg-key "$KEYID" $options >"$WORK/sign-$label.log" 2>&1
  fi || fail "$label: release-sign failed: $(cat "$WORK/sign-$label.log")"
  pass "$label: release-sign signed the release"
  for tool in osslsigncode gpg debsign; do
    grep -q "/$tool " "$WORK/command-lines" || fail "$label: $tool never ran, so its command line was not seen"
  done
  ! grep -qF "$PASSWORD" "$WORK/command-lines" || fail "$label: the password is on a command line"
  pass "$label: the password is on no command line of osslsigncode, gpg or debsign"

  # What a user checks, with the tools alone.
  gpg --batch --verify "$SIGNED/SHA256SUMS.asc" "$SIGNED/SHA256SUMS" 2>/dev/null ||
    fail "$label: gpg does not verify SHA256SUMS.asc"
  (cd "$SIGNED" && sha256sum --quiet --strict -c SHA256SUMS) || fail "$label: SHA256SUMS does not match the files"
  dscverify --no-conf --no-default-keyrings --keyring "$WORK/releaser.gpg" "$SIGNED/$DEB/orvalen_1.0_source.changes" \
    >"$WORK/dscverify.log" 2>&1 || fail "$label: dscverify fails: $(cat "$WORK/dscverify.log")"
  for file in orvalen_1.0.dsc orvalen_1.0_source.buildinfo; do
    gpg --batch --verify "$SIGNED/$DEB/$file" 2>/dev/null || fail "$label: gpg does not verify $file"
  done
  osslsigncode verify -CAfile "$WORK/code.pem" -in "$SIGNED/$WIN/$NAME-setup.exe" >/dev/null 2>&1 ||
    fail "$label: osslsigncode does not verify the installer"
  rm -rf "$WORK/unzipped"
  python3 "$FILES_PY" zip-extract "$SIGNED/$WIN/$NAME.zip" "$WORK/unzipped"
  for program in orvalen.exe orvalen-weekday.exe; do
    osslsigncode verify -CAfile "$WORK/code.pem" -in "$WORK/unzipped/$NAME/$program" >/dev/null 2>&1 ||
      fail "$label: osslsigncode does not verify $program in the zip"
    osslsigncode remove-signature -in "$WORK/unzipped/$NAME/$program" -out "$WORK/removed.exe" >/dev/null 2>&1
    cmp -s "$WORK/removed.exe" "$TREE/$program" || fail "$label: $program without its signature is not the unsigned one"
    rm -f "$WORK/removed.exe"
  done
  osslsigncode verify -CAfile "$WORK/code.pem" -in "$WORK/unzipped/$NAME/plugins/library.dll" >/dev/null 2>&1 &&
    fail "$label: the library, which is not the project's, was signed"
  cmp -s "$SIGNED/orvalen-1.0.tar.xz" "$UNSIGNED/orvalen-1.0.tar.xz" || fail "$label: the tarball changed"
  pass "$label: gpg, dscverify and osslsigncode verify the signatures; the programs without them are the unsigned ones"

  bash "$SIGN" --check-signed "$SIGNED" "$UNSIGNED" --gpg-keyring "$WORK/releaser.gpg" \
    --authenticode-ca "$WORK/code.pem" >"$WORK/check-$label.log" 2>&1 ||
    fail "$label: --check-signed fails on the signed release: $(grep FAIL "$WORK/check-$label.log")"
  grep -q "ok: $WIN/$NAME-setup.exe: the installer of the signed programs plus its signature" "$WORK/check-$label.log" ||
    fail "$label: --check-signed said nothing of the installer: $(cat "$WORK/check-$label.log")"
  pass "$label: --check-signed: the signed release is the unsigned one plus signatures"
done
SIGNED=$WORK/signed-pem

# Signing twice is refused: a signature over a signature is no release.
cp -a "$SIGNED" "$WORK/twice"
bash "$SIGN" "$WORK/twice" --gpg-key "$KEYID" >"$WORK/twice.log" 2>&1 &&
  fail "release-sign signed a signed release again"
grep -q 'signed already' "$WORK/twice.log" || fail "signing twice was refused without saying why: $(cat "$WORK/twice.log")"
pass "a signed release is not signed again"

# --- tampering ---------------------------------------------------------------
flip_byte() { # FILE OFFSET-FROM-END: one byte changed, whatever it was
  local size byte
  size=$(stat -c %s "$1")
  byte=$(od -An -tu1 -j $((size - $2)) -N1 "$1" | tr -d ' ')
  printf "\\$(printf '%03o' $((byte ^ 0xff)))" | dd of="$1" bs=1 seek=$((size - $2)) conv=notrunc status=none
}
# The first digit of SHA256SUMS's first sum made another: 0 becomes 1,
# anything else 0.
tamper_first_sum() { sed -i '1s/^0/Z/;1s/^[1-9a-f]/0/;1s/^Z/1/' "$1"; }
# A program in the zip replaced: TAMPER-KIND is "resigned" (signed by
# someone else's certificate) or "flipped" (a byte of the signed one changed).
tamper_zip_program() {
  local dir=$1 kind=$2 tree=$WORK/tamper-tree
  rm -rf "$tree"
  python3 "$FILES_PY" zip-extract "$dir/$WIN/$NAME.zip" "$tree"
  if [ "$kind" = resigned ]; then
    osslsigncode sign -certs "$WORK/other.pem" -key "$WORK/other.key" -in "$TREE/orvalen.exe" \
      -out "$tree/$NAME/orvalen.exe.new" >/dev/null 2>&1
    mv "$tree/$NAME/orvalen.exe.new" "$tree/$NAME/orvalen.exe"
  else
    flip_byte "$tree/$NAME/orvalen-weekday.exe" 4000
  fi
  python3 "$FILES_PY" zip-replace "$dir/$WIN/$NAME.zip" "$tree" "$dir/$WIN/$NAME.zip.new"
  mv "$dir/$WIN/$NAME.zip.new" "$dir/$WIN/$NAME.zip"
}
# Each case: its name, the command that tampers with the copy in $T, and
# what --check-signed's failure must name.
TAMPERS=(
  "installer byte|flip_byte \$T/$WIN/$NAME-setup.exe 3000|FAIL: $WIN/$NAME-setup.exe: its Authenticode signature does not verify"
  "zip program by another certificate|tamper_zip_program \$T resigned|FAIL: $WIN/$NAME.zip: $NAME/orvalen.exe: its Authenticode signature does not verify"
  "zip program byte|tamper_zip_program \$T flipped|FAIL: $WIN/$NAME.zip: $NAME/orvalen-weekday.exe: not the unsigned one plus a signature"
  "a sum|tamper_first_sum \$T/SHA256SUMS|FAIL: SHA256SUMS.asc: does not verify SHA256SUMS"
  "the .dsc's text|sed -i 's/^Source: orvalen/Source: orvalem/' \$T/$DEB/orvalen_1.0.dsc|FAIL: $DEB/orvalen_1.0.dsc: its OpenPGP signature does not verify"
  "the tarball of the source package|flip_byte \$T/$DEB/orvalen_1.0.tar.xz 10|FAIL: $DEB/orvalen_1.0.tar.xz: differs from the unsigned one"
  "the .deb|flip_byte \$T/$DEB/orvalen_1.0_all.deb 10|FAIL: SHA256SUMS: a sum differs from its file's"
  "a file added|touch \$T/$WIN/extra.exe|FAIL: $WIN/extra.exe: in the signed release only"
  "a file left out|rm \$T/$DEB/orvalen_1.0_source.buildinfo|FAIL: $DEB/orvalen_1.0_source.buildinfo: missing"
  "the .changes unsigned|cp $UNSIGNED/$DEB/orvalen_1.0_source.changes \$T/$DEB/|FAIL: $DEB/orvalen_1.0_source.changes: not signed"
)
for tamper in "${TAMPERS[@]}"; do
  IFS='|' read -r label command expected <<<"$tamper"
  T=$WORK/tampered
  rm -rf "$T"
  cp -a "$SIGNED" "$T"
  eval "$command"
  if bash "$SIGN" --check-signed "$T" "$UNSIGNED" --gpg-keyring "$WORK/releaser.gpg" \
       --authenticode-ca "$WORK/code.pem" >"$WORK/tampered.log" 2>&1; then
    fail "tampered ($label): --check-signed passes"
  fi
  grep -qF -- "$expected" "$WORK/tampered.log" ||
    fail "tampered ($label): no '$expected' in: $(grep FAIL "$WORK/tampered.log")"
  pass "tampered ($label): --check-signed fails: $expected"
done
# The tools alone catch the tampered sums and the tampered source package.
T=$WORK/tampered
rm -rf "$T" && cp -a "$SIGNED" "$T"
tamper_first_sum "$T/SHA256SUMS"
gpg --batch --verify "$T/SHA256SUMS.asc" "$T/SHA256SUMS" 2>/dev/null && fail "gpg verifies tampered sums"
flip_byte "$T/$DEB/orvalen_1.0.tar.xz" 10
dscverify --no-conf --no-default-keyrings --keyring "$WORK/releaser.gpg" "$T/$DEB/orvalen_1.0_source.changes" \
  >/dev/null 2>&1 && fail "dscverify passes a tampered source package"
pass "gpg and dscverify fail on the tampered sums and source package"
