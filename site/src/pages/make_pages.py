#!/usr/bin/env python3
"""Builds the site's pages from the parts in this folder.

The server serves only a fixed list of file names, so every page must carry its own style and
script inline; the two playback pages share the viewer through this build. Run
python3 site/src/pages/make_pages.py and commit the pages it writes into site/; the test
site_generated_files fails when the committed pages differ from what this writes.

The server fills the "$" variables of a page by plain text search, some of them only at their
first occurrence, so the build checks that each page holds exactly the variables it should and
no other "$" that a search could mistake for one.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SITE = os.path.normpath(os.path.join(HERE, '..', '..'))

VIEWER_POLICY = ("default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                 "img-src 'self' blob:; connect-src 'self'; frame-src 'self'; object-src 'self'; "
                 "base-uri 'none'; form-action 'none'")
# Pages without script: anything a request puts into them (the not-found page echoes the path)
# can neither run nor load anything.
STATIC_POLICY = "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; base-uri 'none'; form-action 'none'"
# The busy page asks the server how many places are taken; it echoes nothing of the request.
BUSY_POLICY = ("default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src 'self'; "
               "connect-src 'self'; base-uri 'none'; form-action 'none'")


def part(name):
    with open(os.path.join(HERE, name), encoding='utf-8') as f:
        return f.read()


def html_ascii(text):
    """The server sends pages without a character set, so pages stay ASCII: others as references."""
    return ''.join(c if ord(c) < 128 else f'&#{ord(c)};' for c in text)


def script_ascii(text):
    return ''.join(c if ord(c) < 128 else ''.join(f'\\u{u:04x}' for u in _utf16(c)) for c in text)


def _utf16(c):
    data = c.encode('utf-16-be')
    return [int.from_bytes(data[i:i + 2], 'big') for i in range(0, len(data), 2)]


def page(title, policy, css, body, script='', extra_head=''):
    title, body, script = html_ascii(title), html_ascii(body), script_ascii(script)
    style = '\n'.join(part(c) for c in css)
    out = ['<!DOCTYPE html>', '<html lang="en">', '<head>', '<meta charset="utf-8">',
           f'<meta http-equiv="Content-Security-Policy" content="{policy}">',
           '<meta name="viewport" content="width=device-width, initial-scale=1">',
           f'<title>{title}</title>', '<link rel="icon" href="/icons/favicon.gif">']
    if extra_head:
        out.append(extra_head)
    out += ['<style>', style.rstrip(), '</style>', '</head>', '<body>', body.rstrip()]
    if script:
        out += ['<script>', script.rstrip(), '</script>']
    out += ['</body>', '</html>', '']
    return '\n'.join(out)


def sheet(body):
    return ('<header class="bar"><img src="/webtitle.gif" alt="Vistrel Web Playback" width="360" height="40"></header>\n'
            '<main class="sheet">\n' + body.strip() + '\n</main>')


def viewer_page(identity):
    return part('viewer.html').replace('@IDENTITY@', identity)


def pages():
    viewer_css = ['common.css', 'viewer.css']
    script = part('viewer.js')
    yield 'playback.html', page('Vistrel Web Playback · $FEED', VIEWER_POLICY, viewer_css,
                                viewer_page(' data-id="$ID" data-key="$KEY"'), script)
    # The applet reads ID and KEY from its parameters; a browser without applets (every current
    # one) shows the object's content instead, the same viewer, which reads the same parameters.
    applet = ('<object id="applet" type="application/x-java-applet" width="640" height="560">\n'
              '<param name="code" value="VistrelImage.class">\n'
              '<param name="codebase" value="/">\n'
              '<param name="ID" value="$ID">\n'
              '<param name="KEY" value="$KEY">\n'
              + viewer_page('') + '\n</object>')
    yield 'jplayback.html', page('Vistrel Web Playback (applet) · $FEED', VIEWER_POLICY,
                                 viewer_css + ['applet.css'], applet, script)
    yield 'stats.html', page('Vistrel Web Playback · Server status', STATIC_POLICY, ['common.css', 'stats.css'],
                             sheet(part('stats.body.html')), extra_head='<meta http-equiv="refresh" content="30">')
    yield 'busy.html', page('Vistrel Web Playback · All viewers in use', BUSY_POLICY, ['common.css'],
                            sheet(part('busy.body.html')), part('busy.js'))
    for name, title in [('notfound.html', 'Not found'), ('noauth.html', 'Password required')]:
        yield name, page('Vistrel Web Playback · ' + title, STATIC_POLICY, ['common.css'],
                         sheet(part(name.replace('.html', '.body.html'))))


# Variable -> how often it must occur in each page.
EXPECTED = {
    'playback.html': {'$Quality': 1, '$FEED': 2, '$ID': 1, '$KEY': 1, '$DATEFORM': 1, '$DATEBLOCK': 1},
    'jplayback.html': {'$Quality': 1, '$FEED': 2, '$ID': 1, '$KEY': 1, '$DATEFORM': 1, '$DATEBLOCK': 1},
    'stats.html': {v: 1 for v in ['$avfeeds', '$sfcons', '$lfeed', '$ccons', '$sfimg', '$uptime', '$imgpm', '$conninfo']},
    'notfound.html': {}, 'noauth.html': {}, 'busy.html': {},
}


def check(name, text):
    wanted = EXPECTED[name]
    found = re.findall(r'\$[A-Za-z]+', text)
    for variable, count in wanted.items():
        if found.count(variable) != count:
            raise SystemExit(f'{name}: {variable} occurs {found.count(variable)} times, not {count}')
    stray = [v for v in found if v not in wanted]
    if stray or text.count('$') != len(found):
        raise SystemExit(f'{name}: stray "$" in the page: {stray}')
    if name == 'notfound.html' and text.count('[url]') != 1:
        raise SystemExit('notfound.html must hold "[url]" exactly once')


def main():
    # --out DIR writes the pages elsewhere, so that a test can compare them with the committed ones.
    out = sys.argv[sys.argv.index('--out') + 1] if '--out' in sys.argv else SITE
    for name, text in pages():
        check(name, text)
        text.encode('ascii')
        with open(os.path.join(out, name), 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
        print('wrote', name)


if __name__ == '__main__':
    main()
