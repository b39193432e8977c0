"""Every place that says which release this is says the same, from the one
version in CMakeLists.txt's project(): packaging/changelog (the native
package's changelog), the Debian source package's changelog where there is
one (packaging/debian/), the AppStream <release>s with their dates and
descriptions, the manual pages' dates, and the Windows version information
of the programs and the installer.

  python3 test_release_version.py SOURCE-DIR
"""
import email.utils
import os
import re
import shutil
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
    return condition


def read(root, path):
    with open(os.path.join(root, path), encoding='utf-8') as text:
        return text.read()


def words(text):
    return ' '.join(text.split())


def parse_changelog(text, path):
    """Debian changelog entries, newest first: (source, version, date, items)."""
    entries = []
    header = re.compile(r'^(\S+) \(([^)]+)\) [^;]+; urgency=\S+$')
    trailer = re.compile(r'^ -- .+ <[^>]+>  (.+)$')
    current = None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip():
            continue
        match = header.match(line)
        if match:
            check(current is None, f'{path}:{number}: an entry begins before the last one ended')
            current = {'source': match.group(1), 'version': match.group(2), 'items': []}
            continue
        match = trailer.match(line)
        if match and current is not None:
            stamp = email.utils.parsedate_to_datetime(match.group(1))
            check(stamp is not None, f'{path}:{number}: no date in "{line}"')
            current['date'] = stamp
            entries.append(current)
            current = None
            continue
        if current is None:
            check(False, f'{path}:{number}: a line outside any entry')
        elif line.startswith('  * '):
            current['items'].append(line[4:])
        elif line.startswith('    ') and current['items']:
            current['items'][-1] += ' ' + line.strip()
        else:
            check(False, f'{path}:{number}: neither an item nor its continuation: "{line}"')
    check(current is None, f'{path}: its last entry has no " -- " line')
    check(entries, f'{path}: no entry')
    return entries


def project_version(root):
    match = re.search(r'(?m)^project\(\w+ VERSION ([^\s)]+)', read(root, 'CMakeLists.txt'))
    return match.group(1) if match else None


def upstream(debian_version):
    """1.0-1 and 2:1.0-1 are upstream 1.0."""
    version = debian_version.split(':', 1)[-1]
    return version.rsplit('-', 1)[0] if '-' in version else version


def checks(root):
    version = project_version(root)
    if not check(version, 'CMakeLists.txt: no project(... VERSION ...)'):
        return
    # The Windows resources carry it as MAJOR,MINOR,0,0 and the installer
    # as VERSION.0.0: a third part would be lost in one, refused in the other.
    check(re.fullmatch(r'\d+\.\d+', version),
          f'project() VERSION {version} is not MAJOR.MINOR, the form the Windows version information takes')

    native = parse_changelog(read(root, 'packaging/changelog'), 'packaging/changelog')
    if not native:
        return
    newest = native[0]
    check(newest['source'] == 'orvalen', f'packaging/changelog names the source {newest["source"]}, not orvalen')
    check(newest['version'] == version,
          f'packaging/changelog\'s newest entry is {newest["version"]}, project() says {version}')
    versions = [entry['version'] for entry in native]
    check(len(set(versions)) == len(versions), f'packaging/changelog has a version twice: {versions}')

    # The Debian source package, where it is made.
    if os.path.isdir(os.path.join(root, 'packaging/debian')):
        path = 'packaging/debian/changelog'
        if check(os.path.isfile(os.path.join(root, path)), f'{path} is missing beside packaging/debian/'):
            debian = parse_changelog(read(root, path), path)
            if debian:
                check(debian[0]['source'] == 'orvalen', f'{path} names the source {debian[0]["source"]}, not orvalen')
                check(upstream(debian[0]['version']) == version,
                      f'{path}\'s newest entry is {debian[0]["version"]}, project() says {version}')
                # Each release of the program is in both, on the same day and
                # with the same items in its first Debian revision (revisions
                # of the packaging alone may follow).
                releases = {}
                for entry in reversed(debian):
                    releases.setdefault(upstream(entry['version']), entry)
                for entry in native:
                    other = releases.get(entry['version'])
                    if check(other, f'{path} has no entry for {entry["version"]}'):
                        check(other['date'].date() == entry['date'].date(),
                              f'{entry["version"]}: {path} dates it {other["date"].date()}, '
                              f'packaging/changelog {entry["date"].date()}')
                        check([words(i) for i in other['items']] == [words(i) for i in entry['items']],
                              f'{entry["version"]}: {path} says other things of it than packaging/changelog')
                check(set(releases) <= set(versions),
                      f'{path} has versions packaging/changelog lacks: {sorted(set(releases) - set(versions))}')

    # AppStream: one <release> per entry, newest first, dated as it and
    # described by its items.
    metainfo = 'assets/com.travimex.Orvalen.metainfo.xml'
    tree = ElementTree.parse(os.path.join(root, metainfo))
    releases = tree.findall('./releases/release')
    check([r.get('version') for r in releases] == versions,
          f'{metainfo}: <release>s {[r.get("version") for r in releases]}, packaging/changelog {versions}')
    for entry, release in zip(native, releases):
        check(release.get('date') == entry['date'].strftime('%Y-%m-%d'),
              f'{metainfo}: <release version="{entry["version"]}"> dated {release.get("date")}, '
              f'packaging/changelog {entry["date"]:%Y-%m-%d}')
        items = [words(''.join(li.itertext())) for li in release.findall('./description/ul/li')]
        check(items == [words(item) for item in entry['items']],
              f'{metainfo}: <release version="{entry["version"]}">\'s description is not its changelog entry')

    # The manual pages are dated as the release.
    for page in ('man/orvalen.1.in', 'man/orvalen-weekday.1.in'):
        match = re.search(r'^\.TH \S+ \d+ (\S+) "Orvalen @PROJECT_VERSION@"', read(root, page), re.M)
        if check(match, f'{page}: no .TH line with a date and "Orvalen @PROJECT_VERSION@"'):
            check(match.group(1) == f'{newest["date"]:%Y-%m-%d}',
                  f'{page}: dated {match.group(1)}, the release {newest["date"]:%Y-%m-%d}')

    # Windows: the programs' version information and the installer's come
    # from project(), through these forms alone.
    resource = read(root, 'packaging/windows/program.rc.in')
    for line in ('FILEVERSION @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,0,0',
                 'PRODUCTVERSION @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,0,0',
                 'VALUE "FileVersion", "@PROJECT_VERSION@"',
                 'VALUE "ProductVersion", "@PROJECT_VERSION@"'):
        check(line in resource, f'packaging/windows/program.rc.in lacks "{line}"')
    check(not re.search(r'\d+\.\d+', re.sub(r'(?m)^//.*$', '', resource)),
          'packaging/windows/program.rc.in writes a version of its own')
    installer = read(root, 'packaging/windows/orvalen.nsi')
    for line in ('VIProductVersion "${VERSION}.0.0"', '"ProductVersion" "${VERSION}"', '"FileVersion" "${VERSION}"'):
        check(line in installer, f'packaging/windows/orvalen.nsi lacks {line}')
    windows = read(root, 'packaging/windows/CMakeLists.txt')
    check('-DVERSION=${PROJECT_VERSION}' in windows,
          'packaging/windows/CMakeLists.txt does not hand the installer project()\'s version')
    check('orvalen-${PROJECT_VERSION}-windows-x64' in read(root, 'packaging/windows/Resources.cmake'),
          'packaging/windows/Resources.cmake does not name the release files by project()\'s version')


FILES = ['CMakeLists.txt', 'packaging/changelog', 'assets/com.travimex.Orvalen.metainfo.xml',
         'man/orvalen.1.in', 'man/orvalen-weekday.1.in', 'packaging/windows/program.rc.in',
         'packaging/windows/orvalen.nsi', 'packaging/windows/CMakeLists.txt',
         'packaging/windows/Resources.cmake']
METAINFO = 'assets/com.travimex.Orvalen.metainfo.xml'
DEBIAN = 'packaging/debian/changelog'


def debian_entry(version, date, items):
    lines = ''.join(f'  * {item}\n' for item in items)
    return (f'orvalen ({version}) unstable; urgency=medium\n\n{lines}\n'
            f' -- Travimex <orvalen@travimex.com>  {date}\n')


# Each case: what it breaks, how (a file and a change of its text), and
# what the failure must say. Each must fail the check of a copy of the tree.
def bump_project(text):
    return re.sub(r'(?m)^(project\(\w+ VERSION )\d+\.\d+', r'\g<1>7.3', text)


CASES = [
    ('project() ahead of the changelogs', 'CMakeLists.txt', bump_project, "project() says 7.3"),
    ('a version of three parts', 'CMakeLists.txt',
     lambda t: re.sub(r'(?m)^(project\(\w+ VERSION \d+\.\d+)', r'\g<1>.1', t), 'not MAJOR.MINOR'),
    ('the AppStream release dated otherwise', METAINFO,
     lambda t: re.sub(r'(<release version="[^"]+" date=")\d{4}', r'\g<1>1999', t, count=1), 'dated 1999'),
    ('the AppStream description not the entry', METAINFO,
     lambda t: t.replace('First release:', 'Initial release:', 1), "description is not its changelog entry"),
    ('an AppStream release missing', METAINFO,
     lambda t: re.sub(r'(?s)<release .*?</release>', '', t, count=1), '<release>s []'),
    ('a manual page of another day', 'man/orvalen.1.in',
     lambda t: re.sub(r'(?m)^(\.TH \S+ \d+ )\S+', r'\g<1>2001-01-01', t), 'dated 2001-01-01'),
    ('the resource with a version of its own', 'packaging/windows/program.rc.in',
     lambda t: t.replace('"@PROJECT_VERSION@"', '"1.0"', 1), 'program.rc.in lacks'),
    ('the installer with a version of its own', 'packaging/windows/orvalen.nsi',
     lambda t: t.replace('"${VERSION}.0.0"', '"1.0.0.0"'), 'orvalen.nsi lacks'),
    ('a changelog entry without its date', 'packaging/changelog',
     lambda t: re.sub(r'(?m)^ -- .*$', '', t, count=1), 'no " -- " line'),
    ('the Debian changelog missing', 'packaging/debian/rules', lambda t: '', f'{DEBIAN} is missing'),
    ('the Debian changelog behind', DEBIAN,
     lambda t: re.sub(r'\([^)]*\)', '(0.9-1)', t, count=1), "newest entry is 0.9-1"),
    ('the Debian changelog of another day', DEBIAN,
     lambda t: re.sub(r'(?m)^( -- .*>  ).*$', r'\g<1>Wed, 16 Dec 2026 09:00:00 +0000', t), 'dates it 2026-12-16'),
    ('the Debian changelog telling another story', DEBIAN,
     lambda t: t.replace('  * ', '  * Packaged: ', 1), 'says other things of it'),
]


def broken_copies(root):
    """Each case's copy of the tree fails, saying why; a copy left whole passes."""
    ok = True
    with tempfile.TemporaryDirectory() as scratch:
        for name, path, change, expected in [('nothing', None, None, None)] + CASES:
            copy = os.path.join(scratch, 'tree')
            shutil.rmtree(copy, ignore_errors=True)
            for file in FILES:
                os.makedirs(os.path.dirname(os.path.join(copy, file)), exist_ok=True)
                shutil.copy(os.path.join(root, file), os.path.join(copy, file))
            if path and path.startswith('packaging/debian/'):
                os.makedirs(os.path.join(copy, 'packaging/debian'), exist_ok=True)
                version = project_version(copy)
                newest = parse_changelog(read(copy, 'packaging/changelog'), '')[0]
                whole = debian_entry(f'{version}-1', email.utils.format_datetime(newest['date']), newest['items'])
                with open(os.path.join(copy, DEBIAN), 'w', encoding='utf-8') as out:
                    out.write(whole)
            if path:
                text = read(copy, path) if os.path.exists(os.path.join(copy, path)) else ''
                changed = change(text)
                if path == 'packaging/debian/rules':
                    os.remove(os.path.join(copy, DEBIAN))
                with open(os.path.join(copy, path), 'w', encoding='utf-8') as out:
                    out.write(changed)
            FAILURES.clear()
            checks(copy)
            if expected is None:
                if FAILURES:
                    print(f'FAIL: a whole copy of the tree fails: {FAILURES}')
                    ok = False
            elif not any(expected in failure for failure in FAILURES):
                print(f'FAIL: {name}: no failure says "{expected}"; they say {FAILURES}')
                ok = False
            else:
                print(f'PASS: {name} is caught: {[f for f in FAILURES if expected in f][0]}')
    return ok


def main(root):
    checks(root)
    for failure in FAILURES:
        print('FAIL:', failure)
    if FAILURES:
        return 1
    version = project_version(root)
    debian = 'packaging/debian/changelog, ' if os.path.isdir(os.path.join(root, 'packaging/debian')) else ''
    print(f'PASS: project(), packaging/changelog, {debian}AppStream, the manual pages and the '
          f'Windows version information all say {version}')
    return 0 if broken_copies(root) else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
