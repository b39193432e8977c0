"""What scripts/release-sign reads and writes inside a release's files.

  python3 release_files.py zip-extract ZIP DIR
      every entry of ZIP into DIR, with its mode and modification time
  python3 release_files.py zip-replace ZIP TREE OUT
      ZIP again as OUT, each entry's content read from TREE (the same
      names): the entries' order, times, modes and extra fields stay
  python3 release_files.py zip-list ZIP
      one line per entry: its header fields and the SHA-256 of its content
  python3 release_files.py clearsigned-text FILE
      the text an OpenPGP clear-signed FILE carries, as it was before
      signing
  python3 release_files.py expected-control UNSIGNED SIGNED_DIR NAME...
      UNSIGNED (a .changes or .buildinfo) with the checksums and sizes of
      the files NAME... as they are in SIGNED_DIR: what its signed copy
      must carry once the files it names were signed
"""
import hashlib
import os
import re
import struct
import sys
import time
import zipfile


def entry_mtime(info):
    """The entry's time: its "UT" extra field's, in whole seconds, or else
    the DOS time, which zip makers write in local time."""
    extra = info.extra
    while len(extra) >= 4:
        tag, size = struct.unpack('<HH', extra[:4])
        body = extra[4:4 + size]
        if tag == 0x5455 and size >= 5 and body[0] & 1:
            return struct.unpack('<i', body[1:5])[0]
        extra = extra[4 + size:]
    return int(time.mktime(info.date_time + (0, 0, -1)))


def zip_extract(archive, folder):
    with zipfile.ZipFile(archive) as source:
        infos = source.infolist()
        for info in infos:
            source.extract(info, folder)
        # Folders last, deepest first: writing their files touched them.
        for info in sorted(infos, key=lambda i: i.filename.count('/'), reverse=True):
            path = os.path.join(folder, info.filename)
            mode = (info.external_attr >> 16) & 0o7777
            if mode:
                os.chmod(path, mode)
            stamp = entry_mtime(info)
            os.utime(path, (stamp, stamp))


def zip_replace(archive, tree, out):
    with zipfile.ZipFile(archive) as source, zipfile.ZipFile(out, 'w') as target:
        for info in source.infolist():
            if info.is_dir():
                target.writestr(info, b'')
                continue
            with open(os.path.join(tree, info.filename), 'rb') as content:
                target.writestr(info, content.read(), compress_type=info.compress_type)


def zip_list(archive):
    with zipfile.ZipFile(archive) as source:
        for info in source.infolist():
            digest = hashlib.sha256(source.read(info)).hexdigest()
            print(info.filename, '%04d-%02d-%02dT%02d:%02d:%02d' % info.date_time,
                  '%08x' % info.external_attr, info.create_system, info.compress_type,
                  info.extra.hex() or '-', digest)


def clearsigned_text(path):
    with open(path, 'rb') as signed:
        data = signed.read()
    match = re.match(rb'-----BEGIN PGP SIGNED MESSAGE-----\n(?:[^\n]+\n)*\n(.*?)\n'
                     rb'-----BEGIN PGP SIGNATURE-----\n', data, re.S)
    if not match:
        sys.exit(f'{path}: not an OpenPGP clear-signed file')
    # Clear-signing escapes each line starting with a dash as "- -".
    text = re.sub(rb'(?m)^- ', b'', match.group(1))
    sys.stdout.buffer.write(text)


DIGESTS = {'Files': 'md5', 'Checksums-Md5': 'md5', 'Checksums-Sha1': 'sha1', 'Checksums-Sha256': 'sha256'}


def expected_control(unsigned, signed_dir, names):
    field = None
    out = []
    with open(unsigned, encoding='utf-8') as control:
        for line in control:
            header = re.match(r'([A-Za-z0-9-]+):', line)
            if header:
                field = header.group(1)
            parts = line.split()
            if line.startswith(' ') and field in DIGESTS and len(parts) >= 3 and parts[-1] in names:
                with open(os.path.join(signed_dir, parts[-1]), 'rb') as signed:
                    data = signed.read()
                parts[0] = hashlib.new(DIGESTS[field], data).hexdigest()
                parts[1] = str(len(data))
                line = ' ' + ' '.join(parts) + '\n'
            out.append(line)
    sys.stdout.write(''.join(out))


def main(argv):
    command, arguments = argv[1], argv[2:]
    if command == 'zip-extract':
        zip_extract(*arguments)
    elif command == 'zip-replace':
        zip_replace(*arguments)
    elif command == 'zip-list':
        zip_list(*arguments)
    elif command == 'clearsigned-text':
        clearsigned_text(*arguments)
    elif command == 'expected-control':
        expected_control(arguments[0], arguments[1], set(arguments[2:]))
    else:
        sys.exit(f'unknown command {command}')


if __name__ == '__main__':
    main(sys.argv)
