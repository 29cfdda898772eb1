// The applet of "jplayback.html": steps through a viewer's day with the same endpoints the
// script viewer uses. Kept for browsers with a Java plug-in; current browsers show the page's
// script viewer instead. The server serves this one class file only, so it has no inner classes.
// Build: javac --release 8 -d .. VistrelImage.java
import java.applet.Applet;
import java.awt.BorderLayout;
import java.awt.Button;
import java.awt.Color;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.Label;
import java.awt.MediaTracker;
import java.awt.Panel;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.net.URL;

public class VistrelImage extends Applet implements ActionListener {
    private static final String[][] BUTTONS = {
        {"|<", "firstframe.cgi"}, {"<", "prevframe.cgi"}, {">", "nextframe.cgi"}, {">|", "lastframe.cgi"},
        {"Reload", "postreload.cgi"}};

    private final Panel buttons = new Panel();
    private Image frame;
    private final Label status = new Label("Loading the day...");
    private String id;
    private String key;
    private long uniq = System.currentTimeMillis();

    public void init() {
        id = getParameter("ID");
        key = getParameter("KEY");
        setLayout(new BorderLayout());
        setBackground(Color.white);
        for (String[] b : BUTTONS) {
            Button button = new Button(b[0]);
            button.setActionCommand(b[1]);
            button.addActionListener(this);
            buttons.add(button);
        }
        buttons.add(status);
        add(buttons, BorderLayout.SOUTH);
    }

    public void start() {
        show("postreload.cgi");
    }

    public void actionPerformed(ActionEvent e) {
        show(e.getActionCommand());
    }

    // One request at a time: the server moves the viewer's cursor once per new "uniq".
    private synchronized void show(String endpoint) {
        try {
            uniq++;
            URL url = new URL(getCodeBase(), endpoint + "?ID=" + id + "&Key=" + key + "&uniq=" + uniq);
            Image image = getImage(url);
            MediaTracker tracker = new MediaTracker(this);
            tracker.addImage(image, 0);
            tracker.waitForID(0);
            if (tracker.isErrorID(0)) {
                status.setText("The frame could not be loaded.");
                return;
            }
            frame = image;
            repaint();
            status.setText("");
        } catch (Exception e) {
            status.setText("Error: " + e.getMessage());
        }
    }

    // The frame, scaled to fit the space above the buttons.
    public void paint(Graphics g) {
        if (frame == null)
            return;
        int w = frame.getWidth(this);
        int h = frame.getHeight(this);
        int areaWidth = getWidth();
        int areaHeight = getHeight() - buttons.getHeight();
        if (w <= 0 || h <= 0 || areaHeight <= 0)
            return;
        double scale = Math.min((double) areaWidth / w, (double) areaHeight / h);
        int sw = (int) (w * scale);
        int sh = (int) (h * scale);
        g.drawImage(frame, (areaWidth - sw) / 2, (areaHeight - sh) / 2, sw, sh, this);
    }
}
