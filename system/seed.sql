-- The own-company row. Its empty name makes the main window ask for the company to be
-- registered on the first login.
INSERT INTO pe100t (ad_clcd, ad_clnm) VALUES ('00000', '');
